// BikeController: the kit's motorbike, on the Rigidbody of its own object: two raycast wheels
// in line, a body that keeps itself upright (at speed, in turns and standing still), and a
// model that leans into the turns as a rider would, with the rider on it. drive() takes
// steering, accelerator and brake as the car's does: the brake brakes, and reverses only at a
// standstill on a second press or a held pedal (ReverseGate); off both pedals the engine
// holds the bike back so that it coasts to a stop in a few seconds.
// Promises:
// - The physics body is held upright about its forward axis every physics step; only the
//   "leanRoot" model (and the wheels drawn with it) leans, up to maxLeanAngle.
// - Steering narrows with speed, down to what turns the bike with at most maxLateralAccel
//   sideways, so a full left at speed is a curve, not a fall.
// - The bike's settings the chase camera reads: "cameraSwitchViews" (places on the bike the
//   camera can switch to) and "rider" (the rider's transform).
// - Left alone below a walking pace it stands still, as a parked car does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "kits/car/RaycastChassis.h"
#include "kits/car/ReverseGate.h"

namespace kits {

class BikeController : public eng::Component {
  public:
    static void describe(eng::Describe<BikeController>& d);

    eng::Ref<eng::Transform> frontWheel;
    eng::Ref<eng::Transform> rearWheel;
    eng::Ref<eng::Transform> leanRoot;  // the model that leans
    eng::Ref<eng::Transform> handlebar; // turns with the steering, if set
    eng::List<eng::Ref<eng::Transform>> cameraSwitchViews;
    eng::Ref<eng::Transform> rider;

    float wheelRadius = 0.32f;
    float suspensionRestLength = 0.3f;
    float suspensionTravel = 0.12f;
    float suspensionStiffness = 35.0f;
    float compressionDamping = 0.35f;
    float reboundDamping = 0.5f;
    float frictionSlip = 1.6f;

    float motorForce = 1500.0f;
    float topSpeedKmh = 120.0f;
    float reverseSpeedKmh = 8.0f;
    float brakeDeceleration = 8.5f;
    float rollingResistance = 0.015f;
    float dragArea = 0.45f;
    float engineBraking = 4.0f; // m/s^2 the engine holds back with, off both pedals

    float maxSteerAngle = 32.0f;
    float highSpeedSteerAngle = 4.0f;
    float steerFadeSpeedKmh = 80.0f;
    float steerSpeed = 120.0f;    // degrees per second
    float maxLateralAccel = 6.0f; // m/s^2 a full lock may turn with at speed
    float maxLeanAngle = 40.0f;
    float leanSpeed = 4.0f;        // how quickly the drawn lean follows the turn
    float uprightStrength = 20.0f; // per second: how hard the body is held upright

    void drive(float steer, float throttle, float brake);
    float steerInput() const { return steer_; }
    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }

    float forwardSpeed() const;
    float speedKmh() const;
    float steerAngle() const { return steerAngle_; } // radians, positive right
    float leanAngle() const { return lean_; }        // radians, positive leaning right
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
    std::vector<WheelMount> wheelMounts(const eng::Rigidbody& rb) const;
    float sag() const;

    eng::Ref<eng::Rigidbody> body_;
    RaycastChassis chassis_;
    eng::Ref<eng::Transform> wheelRefs_[2];
    glm::vec3 hubRest_[2]{};
    glm::quat hubTurn_[2]{};
    glm::quat leanRest_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat handlebarRest_{1.0f, 0.0f, 0.0f, 0.0f};
    int wheelCount_ = 0;
    float wheelbase_ = 1.4f;
    float spin_ = 0.0f;
    float steer_ = 0.0f;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float steerAngle_ = 0.0f;
    float lean_ = 0.0f;
    bool parked_ = false;
    ReverseGate reverseGate_;
};

} // namespace kits
