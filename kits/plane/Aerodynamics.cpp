/*
 * Computes the forces on a wing from its velocity and attitude, plus the angles and input curves
 * the flight model steers by. The functions keep no state. wingForces() ties the others together:
 * body-frame velocity gives the angles, the angles give coefficients, and dynamic pressure times
 * area scales these into newtons.
 */
#include "kits/plane/Aerodynamics.h"

#include <algorithm>
#include <cmath>

namespace kits::aero {

float dynamicPressure(float speed) {
    return 0.5f * kAirDensity * speed * speed;
}

float angleOfAttack(const glm::vec3& v) {
    if (std::fabs(v.z) < 1e-4f && std::fabs(v.y) < 1e-4f)
        return 0.0f;
    return std::atan2(-v.y, v.z);
}

float sideslip(const glm::vec3& v) {
    if (std::fabs(v.z) < 1e-4f && std::fabs(v.x) < 1e-4f)
        return 0.0f;
    return std::atan2(-v.x, v.z);
}

float liftCoefficient(const Wing& wing, float alpha) {
    // Flying backwards or sideways there is no wing to speak of.
    if (std::fabs(alpha) > 1.5707963f)
        return 0.0f;
    // With the default wing, 0.1 rad gives 0.85, while 0.3 rad would give 1.85 and is held at 1.4.
    return std::clamp(wing.zeroLiftAngleCl + wing.liftSlope * alpha, wing.minCl, wing.maxCl);
}

float stallAngle(const Wing& wing) {
    // The default wing gives (1.4 - 0.35) / 5 = 0.21 rad, about 12 degrees.
    return wing.liftSlope > 0.0f ? (wing.maxCl - wing.zeroLiftAngleCl) / wing.liftSlope : 0.0f;
}

float dragCoefficient(const Wing& wing, float cl, float extraDrag) {
    return wing.parasiteDrag + wing.inducedDrag * cl * cl + extraDrag;
}

Forces wingForces(const Wing& wing, const glm::vec3& velocity, const glm::quat& attitude,
                  float extraDrag) {
    Forces f;
    float speed = glm::length(velocity);
    // Also keeps the division by speed below away from zero.
    if (speed < 0.1f)
        return f;
    glm::vec3 local = glm::inverse(attitude) * velocity;
    glm::vec3 dir = velocity / speed;
    glm::vec3 right = attitude * glm::vec3(1, 0, 0);
    float q = dynamicPressure(speed) * wing.area;
    f.alpha = angleOfAttack(local);
    f.cl = liftCoefficient(wing, f.alpha);
    // Lift is square to the airflow, in the plane of the airflow and the wing's up.
    glm::vec3 liftDir = glm::cross(dir, right);
    // Sideslip shortens the cross product, hence the normalising; in flight straight along the
    // wing it vanishes and lift stays zero.
    float len = glm::length(liftDir);
    if (len > 1e-4f)
        f.lift = liftDir / len * (q * f.cl);
    f.drag = -dir * (q * dragCoefficient(wing, f.cl, extraDrag));
    f.side = right * (q * wing.sideSlope * sideslip(local));
    return f;
}

Attitude attitudeOf(const glm::quat& attitude, const glm::vec3& velocity) {
    Attitude a;
    glm::vec3 f = attitude * glm::vec3(0, 0, 1);
    glm::vec3 r = attitude * glm::vec3(1, 0, 0);
    glm::vec3 u = attitude * glm::vec3(0, 1, 0);
    // Rounding can push f.y just past 1, where asin gives NaN.
    a.pitch = std::asin(std::clamp(f.y, -1.0f, 1.0f));
    a.bank = std::atan2(-r.y, u.y);
    float speed = glm::length(velocity);
    a.flightPath = speed > 1.0f ? std::asin(std::clamp(velocity.y / speed, -1.0f, 1.0f)) : 0.0f;
    return a;
}

float shapeInput(float raw, float deadZone, float gain) {
    float mag = std::fabs(raw);
    if (mag <= deadZone)
        return 0.0f;
    // With dead zone 0.1 and gain 2, -0.3 becomes -0.4.
    float v = (mag - deadZone) * gain;
    return std::copysign(std::min(v, 1.0f), raw);
}

float controlAuthority(float speed, float fromSpeed, float fullSpeed) {
    if (fullSpeed <= fromSpeed)
        return speed >= fullSpeed ? 1.0f : 0.0f;
    return std::clamp((speed - fromSpeed) / (fullSpeed - fromSpeed), 0.0f, 1.0f);
}

} // namespace kits::aero
