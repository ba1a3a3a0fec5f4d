/*
 * Turns the on-screen steering, pedals and handbrake into plain values for a driver to read. Each
 * frame update() shows the widgets of the steering chosen in CarKitSettings and works out the
 * button steering from the held buttons; steer() picks its source by the same choice, so what
 * shows and what steers agree. Enabling and disabling join and leave the ActiveSet that active()
 * reads.
 */
#include "kits/car/CarControls.h"

#include "engine/core/Engine.h"
#include "kits/DrivingPrefs.h"
#include "kits/car/ActiveSet.h"
#include "kits/car/CarKitSettings.h"
#include "kits/car/DriveMath.h"

namespace kits {

namespace {
bool held(const eng::Ref<eng::HoldButton>& b) {
    eng::HoldButton* button = b.get();
    return button && button->held();
}

enum class Scheme { Wheel, Tilt, Buttons };

// Tilt is tested first because the wheel flag is true by default: turning on the accelerometer
// flag alone leaves both set, and tilt must then win.
Scheme schemeOf(const CarKitSettings& s) {
    if (s.useAccelerometerAsSteer)
        return Scheme::Tilt;
    if (s.useSteeringWheelAsSteer)
        return Scheme::Wheel;
    return Scheme::Buttons;
}
} // namespace

void CarControls::describe(eng::Describe<CarControls>& d) {
    d.field("steeringWheel", &CarControls::steeringWheel)
        .field("leftButton", &CarControls::leftButton)
        .field("rightButton", &CarControls::rightButton)
        .field("accelerator", &CarControls::accelerator)
        .field("brakePedal", &CarControls::brakePedal)
        .field("handbrake", &CarControls::handbrake)
        .field("wheelGroup", &CarControls::wheelGroup)
        .field("buttonGroup", &CarControls::buttonGroup)
        .field("buttonSteerSpeed", &CarControls::buttonSteerSpeed, eng::Range{0.1, 100})
        .field("buttonReturnSpeed", &CarControls::buttonReturnSpeed, eng::Range{0.1, 100});
}

CarControls* CarControls::active(eng::Engine& engine) {
    return ActiveSet<CarControls>::current(engine);
}

void CarControls::awake() {
    showScheme();
}

void CarControls::onEnable() {
    ActiveSet<CarControls>::join(engine(), this);
    // The settings may have changed while update() was not running, so the groups are brought in
    // line here without waiting for it.
    showScheme();
}

void CarControls::onDisable() {
    ActiveSet<CarControls>::leave(engine(), this);
    // Otherwise a half-finished swing would still steer when the set comes back.
    buttonSteer_ = 0.0f;
}

void CarControls::showScheme() {
    Scheme s = schemeOf(CarKitSettings::of(engine()));
    if (eng::GameObject* g = wheelGroup.get(); g && g->activeSelf() != (s == Scheme::Wheel))
        g->setActive(s == Scheme::Wheel);
    if (eng::GameObject* g = buttonGroup.get(); g && g->activeSelf() != (s == Scheme::Buttons))
        g->setActive(s == Scheme::Buttons);
}

void CarControls::update() {
    showScheme();
    mirror_.follow(DrivingPrefs::of(engine()).leftHanded, gameObject(), leftButton.get(),
                   rightButton.get());
    // Unscaled time keeps the swing at the same rate whatever the game's time scale.
    buttonSteer_ =
        drive::buttonSteer(buttonSteer_, held(leftButton), held(rightButton), buttonSteerSpeed,
                           buttonReturnSpeed, time().unscaledDeltaTime());
}

float CarControls::steer() const {
    switch (schemeOf(CarKitSettings::of(engine()))) {
    case Scheme::Wheel: {
        SteeringWheel* w = steeringWheel.get();
        // A hidden or disabled wheel reads as centred, so a turn left on it cannot steer.
        return w && w->isActiveAndEnabled() ? w->value() : 0.0f;
    }
    case Scheme::Buttons:
        return buttonSteer_;
    case Scheme::Tilt:
        break;
    }
    return 0.0f;
}

void CarControls::showSteer(float steer) {
    SteeringWheel* w = steeringWheel.get();
    if (w && w->isActiveAndEnabled())
        w->showSteer(steer);
}

float CarControls::throttle() const {
    return held(accelerator) ? 1.0f : 0.0f;
}
float CarControls::brake() const {
    return held(brakePedal) ? 1.0f : 0.0f;
}
bool CarControls::handbrakeHeld() const {
    return held(handbrake);
}

} // namespace kits
