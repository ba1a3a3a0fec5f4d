// Aerodynamics: the sums of the kit's flight model, apart from Bullet so that they can be
// checked on their own. Body frame: x right, y up, z forward. Angles in radians.
// The wing is forgiving on purpose: past the stall its lift stays on a plateau instead of
// dropping away, so a phone pilot who pulls too hard mushes down instead of spinning.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kits::aero {

constexpr float kAirDensity = 1.225f;

struct Wing {
    float area = 300.0f;           // m^2
    float zeroLiftAngleCl = 0.35f; // lift coefficient at zero angle of attack (camber, incidence)
    float liftSlope = 5.0f;        // per radian
    float maxCl = 1.4f;            // the plateau past the stall
    float minCl = -0.8f;
    float parasiteDrag = 0.035f;
    float inducedDrag = 0.05f; // k in CD = CD0 + k CL^2
    float sideSlope = 0.15f;   // side force per radian of sideslip, as a coefficient
};

float dynamicPressure(float speed);
// Airflow from below the nose gives a positive angle.
float angleOfAttack(const glm::vec3& localVelocity);
// Airflow from the left (the body sliding to its left) gives a positive angle.
float sideslip(const glm::vec3& localVelocity);
float liftCoefficient(const Wing& wing, float alpha);
// The angle at which the wing reaches its plateau.
float stallAngle(const Wing& wing);
float dragCoefficient(const Wing& wing, float cl, float extraDrag);

struct Forces {
    glm::vec3 lift{0.0f};
    glm::vec3 drag{0.0f};
    glm::vec3 side{0.0f};
    float alpha = 0.0f;
    float cl = 0.0f;
    glm::vec3 total() const { return lift + drag + side; }
};
// World-space forces on a wing flying at velocity with that attitude (no wind).
Forces wingForces(const Wing& wing, const glm::vec3& velocity, const glm::quat& attitude,
                  float extraDrag);

// Bank (right wing down positive), pitch (nose up positive) and flight path angle (climbing
// positive) of a body.
struct Attitude {
    float bank = 0.0f;
    float pitch = 0.0f;
    float flightPath = 0.0f;
};
Attitude attitudeOf(const glm::quat& attitude, const glm::vec3& velocity);

// A stick or tilt reading made into a control input: a dead zone round the middle, a gain
// and a clamp to -1..1. Readings inside the dead zone are 0; outside it the input grows from
// 0, so there is no jump at its edge.
float shapeInput(float raw, float deadZone, float gain);

// How much the controls bite at an airspeed: nothing below fromSpeed, all from fullSpeed.
float controlAuthority(float speed, float fromSpeed, float fullSpeed);

} // namespace kits::aero
