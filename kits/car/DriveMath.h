// DriveMath: the small sums the kit vehicles are tuned with, kept apart from Bullet so that
// they can be checked on their own. Speeds are m/s, forces N, angles radians unless named.
#pragma once

namespace kits::drive {

constexpr float kGravity = 9.81f;

// Moves current towards target by at most maxDelta.
float approach(float current, float target, float maxDelta);

// Motor force for throttle 0..1 at a speed along the driving direction: full force up to 80 %
// of the top speed, fading to none at the top speed, so the vehicle settles there.
float motorForce(float maxForce, float throttle, float speed, float topSpeed);

// Bullet brakes a wheel with an impulse per step: the one that gives this deceleration.
float brakeImpulse(float deceleration, float mass, float dt, int wheels);

// Damper per unit of mass for a spring per unit of mass k at a fraction of critical damping.
float damperFor(float ratio, float stiffness);

// How far the springs sag under the vehicle's own weight.
float staticSag(float stiffness, int wheels);

// A spring force cap of factor times the static load of one wheel.
float springForceCap(float mass, int wheels, float factor);

// Steering lock at a speed: the full angle at rest, narrowing to the high-speed angle at
// fullSpeed and beyond, so a flick of the wheel on the motorway is not a spin.
float steerLimit(float maxAngle, float highSpeedAngle, float speed, float fullSpeed);

// The steering angle (degrees) at which a vehicle of this wheelbase, at this speed, turns
// with the given sideways acceleration. Used as a second cap on the lock, so that a held key
// at speed is a curve a driver can follow rather than a slide; 90 at a standstill.
float lateralSteerLimit(float wheelbase, float speed, float lateralAccel);

// Steering from a pair of left/right buttons: it swings towards the held side at steerSpeed
// (full lock per second) and back to straight, or across, at the quicker returnSpeed.
float buttonSteer(float current, bool left, bool right, float steerSpeed, float returnSpeed,
                  float dt);

// What the pedals ask of the drivetrain at a forward speed (negative: rolling backwards).
// The brake pedal brakes while the vehicle rolls forwards; at a standstill or rolling
// backwards it reverses when reverseAllowed says so (see ReverseGate) and brakes otherwise.
// The accelerator brakes while the vehicle rolls backwards.
struct PedalDemand {
    float forwardThrottle = 0.0f; // 0..1
    float reverseThrottle = 0.0f; // 0..1
    float brake = 0.0f;           // 0..1
};
PedalDemand pedals(float throttle, float brake, float forwardSpeed, float stopSpeed,
                   bool reverseAllowed = true);

} // namespace kits::drive
