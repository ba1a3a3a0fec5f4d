// CarVehicle: a car or truck on raycast wheels, on the Rigidbody of its own object. Whoever
// drives it (the player's input, a bot, a test) calls drive() with steering, accelerator,
// brake and handbrake; the vehicle applies them at every physics step until told otherwise.
// Promises:
// - The wheels are the objects listed in "wheels" (visual only: no colliders on them); the
//   first "frontWheelCount" steer. Their places in the template are the hubs at rest: the
//   suspension is fixed above them so that the vehicle stands as it was modelled.
// - The brake pedal brakes; it reverses only at a standstill, on a second press or after
//   being held on for a moment (ReverseGate).
// - Off both pedals the engine holds the vehicle back, so it coasts to a stop in a few
//   seconds rather than rolling on for minutes.
// - The steering lock narrows with speed, down to what turns the vehicle with at most
//   maxLateralAccel sideways, so a held key at speed is a curve rather than a slide.
// - Left alone below a walking pace with its wheels on the ground the vehicle is parked: it
//   holds still on a slope and does not creep sideways.
// - Per-vehicle tuning lives in the fields (a light car, a heavy truck); suspension dampers,
//   spring caps and brake impulses are derived from the Rigidbody's mass.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "kits/car/RaycastChassis.h"
#include "kits/car/ReverseGate.h"

#include <glm/glm.hpp>
#include <vector>

namespace kits {

class CarVehicle : public eng::Component {
  public:
    static void describe(eng::Describe<CarVehicle>& d);

    // --- layout ----------------------------------------------------------------------
    eng::List<eng::Ref<eng::Transform>> wheels;
    int frontWheelCount = 2;
    bool frontWheelDrive = false;
    bool rearWheelDrive = true;
    float wheelRadius = 0.35f;

    // --- suspension and tyres ----------------------------------------------------------
    float suspensionRestLength = 0.4f;
    float suspensionTravel = 0.15f;
    float suspensionStiffness = 30.0f; // per unit of mass
    float compressionDamping = 0.3f;   // fraction of critical
    float reboundDamping = 0.5f;
    float springForceFactor = 3.0f; // spring cap, in static wheel loads
    float frictionSlip = 1.5f;
    float rollInfluence = 0.1f;

    // --- drivetrain --------------------------------------------------------------------
    float motorForce = 4000.0f; // N at the driven wheels together
    float topSpeedKmh = 130.0f;
    float reverseSpeedKmh = 25.0f;
    float brakeDeceleration = 8.0f;     // m/s^2 from the brake pedal
    float handbrakeDeceleration = 6.0f; // m/s^2, rear wheels
    float handbrakeGrip = 0.6f;         // rear grip while the handbrake slides them
    float rollingResistance = 0.015f;
    float dragArea = 0.7f;      // drag coefficient times frontal area, m^2
    float engineBraking = 4.0f; // m/s^2 the engine holds back with, off both pedals

    // --- steering ----------------------------------------------------------------------
    float maxSteerAngle = 35.0f;       // degrees, at rest
    float highSpeedSteerAngle = 10.0f; // degrees, at steerFadeSpeedKmh and above
    float steerFadeSpeedKmh = 100.0f;
    float steerSpeed = 160.0f;    // degrees per second the front wheels turn at
    float maxLateralAccel = 6.0f; // m/s^2 a full lock may turn with at speed

    // --- where the kit's cameras sit on this vehicle (object frame) ---------------------
    // Both clear of the vehicle's own parts. The hood view looks out from over the bonnet; the
    // wheel view stands high behind (x right, y up, z forward, in the vehicle's heading).
    glm::vec3 hoodCameraOffset{0.0f, 1.25f, 1.0f};
    glm::vec3 wheelCameraOffset{0.0f, 3.8f, -4.5f};

    // Left/right -1..1 (positive right), accelerator and brake 0..1, handbrake on or off.
    void drive(float steer, float throttle, float brake, bool handbrake);
    float steerInput() const { return steer_; }
    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }
    bool handbrakeInput() const { return handbrake_; }

    // Speed along the vehicle's forward axis (negative when reversing), and its magnitude.
    float forwardSpeed() const;
    float speedKmh() const;
    float steerAngle() const { return steerAngle_; } // radians, positive right
    // The steering lock in degrees at a forward speed in m/s.
    float steerLock(float forwardSpeed) const;
    int wheelsOnGround() const { return chassis_.wheelsInContact(); }
    bool parked() const { return parked_; }
    eng::Rigidbody* rigidbody() const { return body_.get(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void preStep(eng::Rigidbody& rb, float dt);
    void applyPark(eng::Rigidbody& rb, const glm::vec3& groundNormal);
    std::vector<WheelMount> wheelMounts(const eng::Rigidbody& rb) const;
    float sag() const;

    eng::Ref<eng::Rigidbody> body_;
    RaycastChassis chassis_;
    std::vector<eng::Ref<eng::Transform>> wheelRefs_; // the wheels that were there at awake
    std::vector<bool> frontFlags_;
    std::vector<glm::vec3> hubRest_; // wheel hubs as modelled, object frame
    std::vector<glm::quat> hubTurn_;
    float spin_ = 0.0f;
    float steer_ = 0.0f;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    bool handbrake_ = false;
    float steerAngle_ = 0.0f;
    float wheelbase_ = 2.6f;
    bool parked_ = false;
    ReverseGate reverseGate_;
};

} // namespace kits
