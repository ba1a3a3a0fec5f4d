// Speedometer: the heads-up display's speed readout in km/h. Every frame it reads the speed
// over the ground of the player's vehicle (the object tagged "Player", found again whenever
// the vehicle is swapped) from its Rigidbody, and writes it, rounded, into `value`. The
// readout object is shown only while there is such a vehicle to read, so it stays hidden
// behind a swap and in scenes without one. Cars, trucks, bikes and the cargo plane alike: the
// plane reads its speed over the runway, not its airspeed.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/TaggedObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class Speedometer : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> readout; // shown while there is a vehicle to read
    eng::Ref<eng::Text> value;         // the number

    static void describe(eng::Describe<Speedometer>& d);

    void update() override;

    // Whole km/h of a speed in m/s, never negative.
    static std::string speedText(float metresPerSecond);

  private:
    eng::TaggedObject player_{"Player"};
};

} // namespace game
