/*
 * Gathers steering and pedals from the screen, the tilt sensor and the keyboard, in that order,
 * and sends one result to the vehicle per fixed step. Later sources replace the steering of
 * earlier ones, while pedals and handbrake combine, so a press on either side counts. The steering
 * sent is also kept for lastSteer().
 */
#include "kits/car/CarDriverInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "kits/car/CarControls.h"
#include "kits/car/CarKitSettings.h"

#include <algorithm>
#include <cmath>

namespace kits {

void CarDriverInput::describe(eng::Describe<CarDriverInput>& d) {
    d.field("car", &CarDriverInput::car)
        .field("useKeyboard", &CarDriverInput::useKeyboard)
        .field("handbrakeKey", &CarDriverInput::handbrakeKey);
}

void CarDriverInput::awake() {
    if (!car)
        car = getComponent<CarVehicle>();
}

void CarDriverInput::fixedUpdate() {
    CarVehicle* vehicle = car.get();
    if (!vehicle)
        return;
    const CarKitSettings& settings = CarKitSettings::of(engine());
    eng::Input* input = engine().service<eng::Input>();
    CarControls* screen = CarControls::active(engine());

    float steer = screen ? screen->steer() : 0.0f;
    float throttle = screen ? screen->throttle() : 0.0f;
    float brake = screen ? screen->brake() : 0.0f;
    bool handbrake = screen && screen->handbrakeHeld();
    // The test for a positive tiltFullLockG guards the division. At the default 0.45, a sideways
    // tilt of 0.225 g gives half lock.
    if (input && settings.useAccelerometerAsSteer && settings.tiltFullLockG > 0.0f)
        steer = std::clamp(input->tilt().x / settings.tiltFullLockG, -1.0f, 1.0f);
    if (input && useKeyboard) {
        float h = input->axis("Horizontal");
        // Pedals are on or off; the steering keys swing the wheel over smoothly.
        float v = input->axisRaw("Vertical");
        // Keys near rest leave the screen or tilt steering in force; beyond 0.01 they replace it
        // outright rather than adding to it.
        if (std::fabs(h) > 0.01f)
            steer = h;
        throttle = std::max(throttle, v);
        brake = std::max(brake, -v);
        handbrake = handbrake || input->key(handbrakeKey);
    }
    steer_ = steer;
    vehicle->drive(steer, throttle, brake, handbrake);
}

void CarDriverInput::onDisable() {
    steer_ = 0.0f;
    if (CarVehicle* vehicle = car.get())
        vehicle->drive(0.0f, 0.0f, 0.0f, false);
}

} // namespace kits
