/*
 * Turns four hold buttons into steering and pedal values. Steering is a state that update() eases
 * each frame, while the pedals are read from their buttons at the moment of asking. Enabling and
 * disabling keep the set's place in the engine-wide list that active() searches.
 */
#include "kits/bike/BikeControls.h"

#include "engine/core/Engine.h"
#include "kits/DrivingPrefs.h"
#include "kits/car/ActiveSet.h"
#include "kits/car/DriveMath.h"

namespace kits {

namespace {
// An unset button reads as not pressed, so a set may leave some out.
bool held(const eng::Ref<eng::HoldButton>& b) {
    eng::HoldButton* button = b.get();
    return button && button->held();
}
} // namespace

void BikeControls::describe(eng::Describe<BikeControls>& d) {
    d.field("leftButton", &BikeControls::leftButton)
        .field("rightButton", &BikeControls::rightButton)
        .field("accelerator", &BikeControls::accelerator)
        .field("brakePedal", &BikeControls::brakePedal)
        .field("buttonSteerSpeed", &BikeControls::buttonSteerSpeed, eng::Range{0.1, 100})
        .field("buttonReturnSpeed", &BikeControls::buttonReturnSpeed, eng::Range{0.1, 100});
}

BikeControls* BikeControls::active(eng::Engine& engine) {
    return ActiveSet<BikeControls>::current(engine);
}

void BikeControls::onEnable() {
    ActiveSet<BikeControls>::join(engine(), this);
}

void BikeControls::onDisable() {
    ActiveSet<BikeControls>::leave(engine(), this);
    // Centred here because update() no longer runs to ease it back.
    steer_ = 0.0f;
}

void BikeControls::update() {
    mirror_.follow(DrivingPrefs::of(engine()).leftHanded, gameObject(), leftButton.get(),
                   rightButton.get());
    // Unscaled time keeps the steering easing at its usual pace when game time is slowed.
    steer_ = drive::buttonSteer(steer_, held(leftButton), held(rightButton), buttonSteerSpeed,
                                buttonReturnSpeed, time().unscaledDeltaTime());
}

float BikeControls::throttle() const {
    return held(accelerator) ? 1.0f : 0.0f;
}
float BikeControls::brake() const {
    return held(brakePedal) ? 1.0f : 0.0f;
}

} // namespace kits
