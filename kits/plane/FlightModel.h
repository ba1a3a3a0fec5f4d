// FlightModel: the kit's aeroplane, on the Rigidbody of its own object. Whoever flies it calls
// Move(roll, pitch, yaw, throttle, airBrakes) every physics step; the last inputs hold until
// the next call. Inputs: roll > 0 banks right, pitch > 0 pushes the nose down (stick forward,
// the top of the phone tipped away), yaw > 0 turns the nose right, throttle 0..1; roll and
// pitch go through a small dead zone, a gain (full deflection at about 25 degrees of tilt) and
// a light filter, so raw tilt readings can be fed in as they are.
// The model: lift from airspeed and angle of attack with a plateau past the stall, drag with
// an induced part, thrust from the throttle with a short spool lag. The stick commands rates,
// not torques: roll asks for a bank (at most maxBankAngle) and pitch for a climb or descent
// angle, with authority growing with airspeed; at neutral the wings level gently and the
// flight path holds level; turns are coordinated by themselves.
// On the ground the plane stands on raycast gear (the first of "gearWheels" is the nose wheel,
// steered by yaw and roll); it brakes with the air brakes or when the throttle is closed, and
// with the throttle below a third on the wheels the spoilers dump most of the lift.
// Touchdowns are counted; one under landingDescentRate is a landing (see lastTouchdown()).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "kits/car/RaycastChassis.h"
#include "kits/plane/Aerodynamics.h"

#include <functional>
#include <vector>

namespace kits {

struct Touchdown {
    float descentRate = 0.0f; // m/s, when the gear met the ground
    float speed = 0.0f;       // airspeed then
    bool landing = false;     // gentle enough to count as a landing
};

class FlightModel : public eng::Component {
  public:
    static void describe(eng::Describe<FlightModel>& d);

    // --- airframe ----------------------------------------------------------------------
    float wingArea = 300.0f;
    float zeroLiftCoefficient = 0.35f;
    float liftSlope = 5.0f;
    float maxLiftCoefficient = 1.4f;
    float parasiteDrag = 0.035f;
    float inducedDrag = 0.05f;
    float sideForce = 0.15f;
    float airBrakeDrag = 0.08f;
    float maxThrust = 90000.0f; // N
    float spoolTime = 1.2f;     // s for the engines to follow the throttle

    // --- handling ----------------------------------------------------------------------
    float maxBankAngle = 35.0f;   // degrees
    float maxClimbAngle = 12.0f;  // degrees of flight path at full stick
    float maxPitchAngle = 20.0f;  // nose up, degrees
    float minPitchAngle = -15.0f; // nose down, degrees
    float maxRollRate = 30.0f;    // degrees per second
    float maxPitchRate = 12.0f;
    float maxYawRate = 8.0f;
    float bankResponse = 1.5f;      // per second, towards the bank asked for
    float autoLevelRate = 0.6f;     // per second, back to wings level at neutral
    float pathResponse = 1.2f;      // per second, towards the flight path asked for
    float rateResponse = 0.3f;      // s for the airframe to take up a commanded rate
    float controlSpeed = 15.0f;     // m/s where the controls start to bite
    float fullControlSpeed = 38.0f; // m/s where they have full authority
    float inputDeadZone = 0.05f;
    float rollInputGain = 2.4f;
    float pitchInputGain = 1.7f;
    float inputSmoothing = 0.15f; // s

    // --- gear ----------------------------------------------------------------------------
    eng::List<eng::Ref<eng::Transform>> gearWheels; // nose wheel first
    float wheelRadius = 0.6f;
    float suspensionRestLength = 1.0f;
    float suspensionTravel = 0.4f;
    float suspensionStiffness = 20.0f;
    float frictionSlip = 1.0f;
    float brakeDeceleration = 3.0f;
    float rollingResistance = 0.01f;
    float maxNoseWheelAngle = 35.0f;
    float noseWheelFadeSpeedKmh = 80.0f;
    float landingDescentRate = 3.0f; // m/s

    void Move(float roll, float pitch, float yaw, float throttle, bool airBrakes);

    float airspeed() const;
    float altitude() const;                   // height of the object's origin
    float throttle() const { return spool_; } // what the engines give, 0..1
    float angleOfAttack() const { return alpha_; }
    bool onGround() const { return chassis_.wheelsInContact() > 0; }
    bool airborne() const { return airborne_; }
    int touchdowns() const { return touchdowns_; }
    int landings() const { return landings_; }
    const Touchdown& lastTouchdown() const { return last_; }
    // Told of every touchdown while owner lives; returns an id for removeTouchdownListener.
    int addTouchdownListener(eng::Component& owner, std::function<void(const Touchdown&)> listener);
    void removeTouchdownListener(int id);
    eng::Rigidbody* rigidbody() const { return body_.get(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    struct Listener {
        int id;
        eng::Ref<eng::Component> owner;
        std::function<void(const Touchdown&)> fn;
    };
    void preStep(eng::Rigidbody& rb, float dt, bool gear);
    void steerRates(eng::Rigidbody& rb, const glm::vec3& v, float dt);
    void groundHandling(eng::Rigidbody& rb, float speed, float dt);
    void watchTouchdown(const glm::vec3& v, float dt);
    std::vector<WheelMount> wheelMounts(const eng::Rigidbody& rb) const;
    aero::Wing wing() const;

    eng::Ref<eng::Rigidbody> body_;
    RaycastChassis chassis_;
    std::vector<eng::Ref<eng::Transform>> wheelRefs_;
    std::vector<glm::vec3> hubRest_;
    std::vector<glm::quat> hubTurn_;
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    // Inputs as given, and as the airframe takes them.
    float roll_ = 0.0f, pitch_ = 0.0f, yaw_ = 0.0f, throttleIn_ = 0.0f;
    bool airBrakes_ = false;
    float rollSmooth_ = 0.0f, pitchSmooth_ = 0.0f;
    float spool_ = 0.0f;
    float alpha_ = 0.0f;
    float noseWheel_ = 0.0f;
    float spin_ = 0.0f;
    float airTime_ = 0.0f;
    float lastVerticalSpeed_ = 0.0f;
    bool airborne_ = false;
    int touchdowns_ = 0;
    int landings_ = 0;
    Touchdown last_;
};

} // namespace kits
