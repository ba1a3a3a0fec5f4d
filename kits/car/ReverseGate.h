// ReverseGate: when the brake pedal of a kit vehicle may drive it backwards. Driving games
// have taught players that the brake stops the car and only then, at a standstill, backs it
// up when pressed again or held on for a moment; a brake that reverses the instant the car
// stops throws a parking driver backwards into whatever is behind.
// Promises:
// - While the vehicle rolls forwards faster than the stop speed, the brake pedal brakes.
// - At a standstill the pedal is armed to reverse by a fresh press (one that began at a
//   standstill) or by being held on at a standstill for holdSeconds; until then it holds
//   the vehicle. Once armed it stays armed while the pedal stays down, so the reverse goes on.
// - Letting go of the brake, or touching the accelerator, disarms it.
// - A vehicle rolling backwards that is not reversing (down a ramp) is braked, not pushed.
// The same gate serves keys, on-screen pedals and the bots, since they all reach the vehicle
// as a brake value per physics step.
#pragma once

#include "kits/car/DriveMath.h"

namespace kits {

class ReverseGate {
  public:
    static constexpr float kHoldSeconds = 0.4f;

    // The pedals' demand for this physics step of dt seconds.
    drive::PedalDemand step(float throttle, float brake, float forwardSpeed, float stopSpeed,
                            float dt);
    bool armed() const { return armed_; }
    void reset() { *this = ReverseGate{}; }

  private:
    bool armed_ = false;
    bool wasPressed_ = false;
    float heldStill_ = 0.0f;
};

} // namespace kits
