/*
 * Runs two timers, one for lying tipped over and one for being stuck, and shows the prompt while
 * either has reached its limit. A lost vehicle, a new reset or being disabled clears both, so an
 * offer has to be earned again from zero.
 */
#include "game/flow/ResetOffer.h"

#include "game/flow/PlayerVehicle.h"
#include "game/flow/VehicleReset.h"

namespace game {

void ResetOffer::describe(eng::Describe<ResetOffer>& d) {
    d.field("prompt", &ResetOffer::prompt)
        .field("stuckSeconds", &ResetOffer::stuckSeconds)
        .field("flipSeconds", &ResetOffer::flipSeconds)
        .field("tippedCosine", &ResetOffer::tippedCosine)
        .field("stillSpeed", &ResetOffer::stillSpeed)
        .field("movingSpeed", &ResetOffer::movingSpeed);
}

void ResetOffer::update() {
    VehicleReset* reset = getComponent<VehicleReset>();
    const PlayerVehicle vehicle = reset ? reset->vehicle() : PlayerVehicle::find(engine());
    const int resets = reset ? reset->resets() : 0;
    if (!vehicle.alive() || resets != resetsSeen_) {
        resetsSeen_ = resets;
        stuckFor_ = flippedFor_ = 0.0f;
        show(false);
        return;
    }
    const float dt = time().deltaTime();
    const float speed = vehicle.planarSpeed();
    // The y of the unit up vector is the cosine of the tilt: 1 upright, 0 on its side, -1 on its
    // roof.
    const bool flipped = vehicle.object()->transform().up().y < tippedCosine;
    flippedFor_ = flipped ? flippedFor_ + dt : 0.0f;

    const bool trying = vehicle.pedalHeld() || vehicle.wheelsOnGround() == 0;
    // With the default speeds and a pedal held, 0.3 m/s adds time, 1.0 keeps the count and 1.6
    // clears it.
    if (speed > movingSpeed || (!trying && speed < stillSpeed))
        stuckFor_ = 0.0f;
    else if (speed < stillSpeed)
        stuckFor_ += dt;
    // Between the two speeds (rocking on an edge) the count holds where it is.

    show(flippedFor_ >= flipSeconds || stuckFor_ >= stuckSeconds);
}

void ResetOffer::onDisable() {
    stuckFor_ = flippedFor_ = 0.0f;
    show(false);
}

void ResetOffer::show(bool on) {
    offered_ = on;
    if (eng::GameObject* p = prompt.get(); p && p->activeSelf() != on)
        p->setActive(on);
}

} // namespace game
