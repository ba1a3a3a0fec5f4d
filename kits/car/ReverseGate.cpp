/*
 * Carries the brake pedal's history from one physics step to the next, so step() must run exactly
 * once in each.
 */
#include "kits/car/ReverseGate.h"

#include <cmath>

namespace kits {

drive::PedalDemand ReverseGate::step(float throttle, float brake, float forwardSpeed,
                                     float stopSpeed, float dt) {
    const bool pressed = brake > 0.0f;
    const bool still = std::fabs(forwardSpeed) <= stopSpeed;
    if (!pressed || throttle > 0.0f) {
        armed_ = false;
        heldStill_ = 0.0f;
    } else if (still) {
        heldStill_ += dt;
        // A pedal held since rolling must add up 0.4 s, some 20 steps of 0.02 s.
        if (!wasPressed_ || heldStill_ >= kHoldSeconds)
            armed_ = true;
    } else if (!armed_) {
        heldStill_ = 0.0f;
    }
    wasPressed_ = pressed;
    return drive::pedals(throttle, brake, forwardSpeed, stopSpeed, armed_);
}

} // namespace kits
