// CarDriverInput: the player at the wheel of a CarVehicle (its own object's, or "car"). Every
// physics step it reads the keyboard (arrows or WASD, space for the handbrake), the car kit's
// active on-screen controls and, when the kit settings ask for it, the tilt of the device,
// and hands the result to the car. The keyboard wins over the screen while a key is held.
// Switched off, it lets go of everything, so the car rolls to a stop and parks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "kits/car/CarVehicle.h"

namespace kits {

class CarDriverInput : public eng::Component {
  public:
    static void describe(eng::Describe<CarDriverInput>& d);

    eng::Ref<CarVehicle> car;
    bool useKeyboard = true;
    std::string handbrakeKey = "space";

    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;

    // What was handed to the car last.
    float lastSteer() const { return steer_; }

  private:
    float steer_ = 0.0f;
};

} // namespace kits
