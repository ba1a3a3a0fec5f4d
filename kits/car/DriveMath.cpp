/*
 * Stateless sums: each result depends on the arguments alone, so calls may come in any order.
 * Non-positive wheel counts, stiffnesses and top speeds are answered before they can reach a
 * division. Only buttonSteer() builds on another function here, approach().
 */
#include "kits/car/DriveMath.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace kits::drive {

float approach(float current, float target, float maxDelta) {
    if (current < target)
        return std::min(current + maxDelta, target);
    return std::max(current - maxDelta, target);
}

float motorForce(float maxForce, float throttle, float speed, float topSpeed) {
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    if (topSpeed <= 0.0f)
        return 0.0f;
    // The fade takes up the last fifth: at 45 m/s of a top speed of 50 it is 5 / 10, half the
    // force.
    float fade = std::clamp((topSpeed - speed) / (0.2f * topSpeed), 0.0f, 1.0f);
    return maxForce * throttle * fade;
}

float brakeImpulse(float deceleration, float mass, float dt, int wheels) {
    if (wheels <= 0)
        return 0.0f;
    return std::max(deceleration, 0.0f) * mass * dt / static_cast<float>(wheels);
}

float damperFor(float ratio, float stiffness) {
    // Critical damping for a unit mass is 2 * sqrt(k): ratio 0.3 at stiffness 30 gives about 3.3.
    return ratio * 2.0f * std::sqrt(std::max(stiffness, 0.0f));
}

float staticSag(float stiffness, int wheels) {
    if (stiffness <= 0.0f || wheels <= 0)
        return 0.0f;
    // Stiffness is per unit of mass, so the mass cancels out: four wheels at 30 sag 9.81 / 120,
    // about 0.08 m.
    return kGravity / (static_cast<float>(wheels) * stiffness);
}

float springForceCap(float mass, int wheels, float factor) {
    if (wheels <= 0)
        return 0.0f;
    return factor * mass * kGravity / static_cast<float>(wheels);
}

float steerLimit(float maxAngle, float highSpeedAngle, float speed, float fullSpeed) {
    if (fullSpeed <= 0.0f)
        return maxAngle;
    float t = std::clamp(std::fabs(speed) / fullSpeed, 0.0f, 1.0f);
    return maxAngle + (highSpeedAngle - maxAngle) * t;
}

float lateralSteerLimit(float wheelbase, float speed, float lateralAccel) {
    const float v2 = speed * speed;
    if (v2 < 1e-4f || wheelbase <= 0.0f || lateralAccel <= 0.0f)
        return 90.0f;
    // From tan(angle) = wheelbase * a / v^2: 2.6 m, 6 m/s^2 and 20 m/s give about 2.2 degrees.
    return glm::degrees(std::atan(wheelbase * lateralAccel / v2));
}

float buttonSteer(float current, bool left, bool right, float steerSpeed, float returnSpeed,
                  float dt) {
    float target = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    bool back = target == 0.0f || target * current < 0.0f;
    return approach(current, target, (back ? returnSpeed : steerSpeed) * dt);
}

PedalDemand pedals(float throttle, float brake, float forwardSpeed, float stopSpeed,
                   bool reverseAllowed) {
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    brake = std::clamp(brake, 0.0f, 1.0f);
    PedalDemand d;
    if (throttle > 0.0f) {
        if (forwardSpeed < -stopSpeed)
            d.brake = std::max(d.brake, throttle);
        else
            d.forwardThrottle = throttle;
    }
    if (brake > 0.0f) {
        // Above stopSpeed both pedals may act together; at or below it a pressed accelerator
        // leaves the brake pedal without effect.
        if (forwardSpeed > stopSpeed || (throttle == 0.0f && !reverseAllowed))
            d.brake = std::max(d.brake, brake);
        else if (throttle == 0.0f)
            d.reverseThrottle = brake;
    }
    return d;
}

} // namespace kits::drive
