// ResetOffer: shows the reset prompt ("Stuck? Press R or tap RESET") when the player's
// vehicle needs it: turned over (tilted past `tippedCosine`) for `flipSeconds`, or not moving
// for `stuckSeconds` while the player holds a pedal or while it hangs with no wheel on the
// ground. The prompt goes again once the vehicle moves upright, or after a reset. Sits on the
// RESET button beside VehicleReset, under the heads-up panel: paused or ended, it rests.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace game {

class ResetOffer : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> prompt;
    float stuckSeconds = 3.0f;
    float flipSeconds = 1.0f;
    float tippedCosine = 0.5f; // of the tilt from upright: 60 degrees and more is turned over
    float stillSpeed = 0.5f;   // m/s
    float movingSpeed = 1.5f;  // m/s

    static void describe(eng::Describe<ResetOffer>& d);

    void update() override;
    void onDisable() override;
    bool offered() const { return offered_; }

  private:
    void show(bool on);

    float stuckFor_ = 0.0f;
    float flippedFor_ = 0.0f;
    int resetsSeen_ = 0;
    bool offered_ = false;
};

} // namespace game
