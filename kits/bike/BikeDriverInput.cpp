#include "kits/bike/BikeDriverInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "kits/DrivingPrefs.h"
#include "kits/bike/BikeControls.h"

#include <algorithm>
#include <cmath>

namespace kits {

void BikeDriverInput::describe(eng::Describe<BikeDriverInput>& d) {
    d.field("bike", &BikeDriverInput::bike).field("useKeyboard", &BikeDriverInput::useKeyboard);
}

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
    if (auto* input = engine().service<eng::Input>();
        input && (useKeyboard || input->padCount() > 0)) {
        float h = input->axis("Horizontal");
        float v = input->axisRaw("Vertical");
        if (std::fabs(h) > 0.01f)
            steer = DrivingPrefs::scaled(h, DrivingPrefs::of(engine()).keyboardSteer);
        throttle = std::max(throttle, v);
        brake = std::max(brake, -v);
    }
    b->drive(steer, throttle, brake);
}

void BikeDriverInput::onDisable() {
    if (BikeController* b = bike.get())
        b->drive(0.0f, 0.0f, 0.0f);
}

} // namespace kits
