/*
 * Writes the car kit's two steering flags from a scheme name, which GamePlay's Control passes on
 * through the live instance.
 */
#include "game/flow/Controls.h"

#include "kits/car/CarKitSettings.h"

namespace game {

void Controls::describe(eng::Describe<Controls>& d) {
    d.op("Button", &Controls::Button);
}

void Controls::start() {
    My_cont(engine()) = this;
    Button("steering");
}

// Each known name writes both flags, so the earlier scheme is cleared and the two are never left
// on together.
void Controls::Button(std::string My_Control) {
    auto& kit = kits::CarKitSettings::of(engine());
    if (My_Control == "steering") {
        kit.useSteeringWheelAsSteer = true;
        kit.useAccelerometerAsSteer = false;
    } else if (My_Control == "tilt") {
        kit.useAccelerometerAsSteer = true;
        kit.useSteeringWheelAsSteer = false;
    } else if (My_Control == "LftRigjtBtns") {
        kit.useAccelerometerAsSteer = false;
        kit.useSteeringWheelAsSteer = false;
    }
}

} // namespace game
