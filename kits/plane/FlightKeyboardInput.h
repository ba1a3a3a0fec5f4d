// FlightKeyboardInput: flies a FlightModel from the keyboard, for the desktop and the kit's
// test scene (on a phone the game's own tilt control flies the plane). Arrows: left/right
// roll, up pushes the nose down and down pulls it up; a/d yaw; w/s open and close the
// throttle, which stays where it is left; b holds the air brakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "kits/plane/FlightModel.h"

namespace kits {

class FlightKeyboardInput : public eng::Component {
  public:
    static void describe(eng::Describe<FlightKeyboardInput>& d);

    eng::Ref<FlightModel> plane;
    float throttleRate = 0.5f; // per second while w or s is held
    float throttle = 0.0f;

    void awake() override;
    void fixedUpdate() override;
};

} // namespace kits
