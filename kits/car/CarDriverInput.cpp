/*
 * Gathers one set of driving inputs each physics step and passes it to CarVehicle::drive(). The
 * on-screen values come first, tilt then replaces the steering if it is chosen, and keys or a pad
 * are applied last.
 */
#include "kits/car/CarDriverInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "kits/DrivingPrefs.h"
#include "kits/car/CarControls.h"
#include "kits/car/CarKitSettings.h"
#include "kits/car/KeysAndPad.h"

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

    const DrivingPrefs& prefs = DrivingPrefs::of(engine());
    float steer = screen ? screen->steer() : 0.0f;
    // Same precedence as in CarControls: with tilt on, the wheel's preference does not apply.
    if (settings.useSteeringWheelAsSteer && !settings.useAccelerometerAsSteer)
        steer = DrivingPrefs::scaled(steer, prefs.wheelSteer);
    float throttle = screen ? screen->throttle() : 0.0f;
    float brake = screen ? screen->brake() : 0.0f;
    bool handbrake = screen && screen->handbrakeHeld();
    // The check on tiltFullLockG avoids a division by zero. At 0.45, a sideways tilt of 0.225 g
    // gives 0.5 before the player's tilt preference.
    if (input && settings.useAccelerometerAsSteer && settings.tiltFullLockG > 0.0f)
        steer = DrivingPrefs::scaled(input->tilt().x / settings.tiltFullLockG, prefs.tiltSteer);
    if (keysAndPad(input, useKeyboard, prefs, steer, throttle, brake)) {
        handbrake = handbrake || input->key(handbrakeKey) || input->key("pad a");
        if (screen)
            screen->showSteer(steer);
    }
    steer_ = steer;
    vehicle->drive(steer, throttle, brake, handbrake);
}

void CarDriverInput::onDisable() {
    // The vehicle keeps the last values it was given, so zeros must be sent or it would drive on.
    steer_ = 0.0f;
    if (CarVehicle* vehicle = car.get())
        vehicle->drive(0.0f, 0.0f, 0.0f, false);
}

} // namespace kits
