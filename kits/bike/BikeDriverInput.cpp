/*
 * Feeds one bike on each fixed step: the active on-screen set gives the starting values,
 * keysAndPad() may change them in place, and drive() receives the result.
 */
#include "kits/bike/BikeDriverInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "kits/DrivingPrefs.h"
#include "kits/bike/BikeControls.h"
#include "kits/car/KeysAndPad.h"

namespace kits {

void BikeDriverInput::describe(eng::Describe<BikeDriverInput>& d) {
    d.field("bike", &BikeDriverInput::bike).field("useKeyboard", &BikeDriverInput::useKeyboard);
}

// A bike set beforehand wins over the one on this object.
void BikeDriverInput::awake() {
    if (!bike)
        bike = getComponent<BikeController>();
}

void BikeDriverInput::fixedUpdate() {
    BikeController* b = bike.get();
    if (!b)
        return;
    BikeControls* screen = BikeControls::active(engine());
    float steer = screen ? screen->steer() : 0.0f;
    float throttle = screen ? screen->throttle() : 0.0f;
    float brake = screen ? screen->brake() : 0.0f;
    keysAndPad(engine().service<eng::Input>(), useKeyboard, DrivingPrefs::of(engine()), steer,
               throttle, brake);
    b->drive(steer, throttle, brake);
}

// The bike keeps its last input, so without these zeros a held throttle would stay on.
void BikeDriverInput::onDisable() {
    if (BikeController* b = bike.get())
        b->drive(0.0f, 0.0f, 0.0f);
}

} // namespace kits
