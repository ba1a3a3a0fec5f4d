/*
 * Drives a rigid body on sprung wheels and keeps the wheel models in step with it. awake()
 * measures the wheels, onEnable() hands the chassis the mounts and a callback, and drive() just
 * stores the inputs. During physics the callback runs preStep(), which turns those inputs into
 * steering, engine force, brakes and grip per wheel, adds resistance and holds a parked vehicle
 * still. update() places the wheel models each frame from the suspension and the speed. The
 * per-wheel lists share one index, which is also the chassis's wheel index.
 */
#include "kits/car/CarVehicle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/car/DriveMath.h"

#include <algorithm>
#include <cmath>

namespace kits {

namespace {
constexpr float kStopSpeed = 0.5f; // m/s: below this the vehicle counts as standing
constexpr float kParkSpeed = 0.5f; // m/s: left alone below this, the vehicle holds still
constexpr float kAirDensity = 1.225f;
constexpr float kTwoPi = 6.28318531f;
} // namespace

void CarVehicle::describe(eng::Describe<CarVehicle>& d) {
    d.field("wheels", &CarVehicle::wheels)
        .field("frontWheelCount", &CarVehicle::frontWheelCount, eng::Range{0, 64})
        .field("frontWheelDrive", &CarVehicle::frontWheelDrive)
        .field("rearWheelDrive", &CarVehicle::rearWheelDrive)
        .field("wheelRadius", &CarVehicle::wheelRadius, eng::Range{0.05, 5})
        .field("suspensionRestLength", &CarVehicle::suspensionRestLength, eng::Range{0.05, 5})
        .field("suspensionTravel", &CarVehicle::suspensionTravel, eng::Range{0.01, 2})
        .field("suspensionStiffness", &CarVehicle::suspensionStiffness, eng::Range{1, 1000})
        .field("compressionDamping", &CarVehicle::compressionDamping, eng::Range{0, 5})
        .field("reboundDamping", &CarVehicle::reboundDamping, eng::Range{0, 5})
        .field("springForceFactor", &CarVehicle::springForceFactor, eng::Range{1, 50})
        .field("frictionSlip", &CarVehicle::frictionSlip, eng::Range{0, 20})
        .field("rollInfluence", &CarVehicle::rollInfluence, eng::Range{0, 1})
        .field("motorForce", &CarVehicle::motorForce, eng::Range{0, 1e7})
        .field("topSpeedKmh", &CarVehicle::topSpeedKmh, eng::Range{1, 1000})
        .field("reverseSpeedKmh", &CarVehicle::reverseSpeedKmh, eng::Range{0, 1000})
        .field("brakeDeceleration", &CarVehicle::brakeDeceleration, eng::Range{0, 100})
        .field("handbrakeDeceleration", &CarVehicle::handbrakeDeceleration, eng::Range{0, 100})
        .field("handbrakeGrip", &CarVehicle::handbrakeGrip, eng::Range{0, 1})
        .field("rollingResistance", &CarVehicle::rollingResistance, eng::Range{0, 1})
        .field("dragArea", &CarVehicle::dragArea, eng::Range{0, 100})
        .field("engineBraking", &CarVehicle::engineBraking, eng::Range{0, 50})
        .field("maxSteerAngle", &CarVehicle::maxSteerAngle, eng::Range{0, 80})
        .field("highSpeedSteerAngle", &CarVehicle::highSpeedSteerAngle, eng::Range{0, 80})
        .field("steerFadeSpeedKmh", &CarVehicle::steerFadeSpeedKmh, eng::Range{0, 1000})
        .field("steerSpeed", &CarVehicle::steerSpeed, eng::Range{1, 10000})
        .field("maxLateralAccel", &CarVehicle::maxLateralAccel, eng::Range{0.1, 100})
        .field("hoodCameraOffset", &CarVehicle::hoodCameraOffset)
        .field("wheelCameraOffset", &CarVehicle::wheelCameraOffset);
}

void CarVehicle::awake() {
    body_ = getComponent<eng::Rigidbody>();
    if (!body_)
        engine().log().error("CarVehicle on '" + gameObject().path() + "' needs a Rigidbody");
    const eng::Transform& root = transform();
    // Hubs are kept in the body's axes but in world lengths, since position and rotation are
    // undone and scale is not; update() puts them back the same way.
    const glm::quat toLocal = glm::inverse(root.rotation());
    hubRest_.clear();
    hubTurn_.clear();
    wheelRefs_.clear();
    frontFlags_.clear();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        eng::Transform* w = wheels[static_cast<long long>(i)].get();
        if (!w)
            continue;
        wheelRefs_.push_back(w);
        // The index is that of the wheels list, so an empty slot still counts: with
        // frontWheelCount 2 and slot 0 empty, slot 1 is the one front wheel.
        frontFlags_.push_back(static_cast<int>(i) < frontWheelCount);
        hubRest_.push_back(toLocal * (w->position() - root.position()));
        hubTurn_.push_back(toLocal * w->rotation());
    }
    float front = 0.0f, rear = 0.0f;
    int nFront = 0, nRear = 0;
    for (std::size_t i = 0; i < hubRest_.size(); ++i) {
        (frontFlags_[i] ? front : rear) += hubRest_[i].z;
        ++(frontFlags_[i] ? nFront : nRear);
    }
    // Distance between the mean front and the mean rear hub along the body: fronts at 1.4 and
    // rears at -1.2 give 2.6 m. Without both kinds the previous value stands, and the floor of 0.5
    // keeps a zero or negative length out of steerLock().
    if (nFront > 0 && nRear > 0)
        wheelbase_ = std::max(0.5f, front / nFront - rear / nRear);
}

void CarVehicle::onEnable() {
    if (eng::Rigidbody* rb = body_.get())
        chassis_.attach(
            *rb, *this, [this](const eng::Rigidbody& body) { return wheelMounts(body); },
            [this](eng::Rigidbody& body, float dt, bool wheels) {
                if (wheels)
                    preStep(body, dt);
            });
}

void CarVehicle::onDisable() {
    // The callbacks given in onEnable() capture this object, so the chassis must not go on using
    // them once it is disabled.
    chassis_.detach();
    reverseGate_.reset();
}

// The values stay in force until the next call, so a caller that stops driving has to send zeros
// first. Clamping here lets preStep() rely on the ranges.
void CarVehicle::drive(float steer, float throttle, float brake, bool handbrake) {
    steer_ = std::clamp(steer, -1.0f, 1.0f);
    throttle_ = std::clamp(throttle, 0.0f, 1.0f);
    brake_ = std::clamp(brake, 0.0f, 1.0f);
    handbrake_ = handbrake;
}

float CarVehicle::forwardSpeed() const {
    eng::Rigidbody* rb = body_.get();
    if (!rb)
        return 0.0f;
    // Signed: negative when the vehicle rolls backwards.
    return glm::dot(rb->velocity(), rb->rotation() * glm::vec3(0, 0, 1));
}

float CarVehicle::speedKmh() const {
    return std::fabs(forwardSpeed()) * 3.6f;
}

float CarVehicle::steerLock(float speed) const {
    // The tighter of two limits, in degrees: one from the two steering angles and the fade speed,
    // the other from the wheelbase and the sideways acceleration allowed. preStep() converts the
    // result to radians.
    return std::min(
        drive::steerLimit(maxSteerAngle, highSpeedSteerAngle, speed, steerFadeSpeedKmh / 3.6f),
        drive::lateralSteerLimit(wheelbase_, speed, maxLateralAccel));
}

float CarVehicle::sag() const {
    return drive::staticSag(suspensionStiffness, static_cast<int>(wheelRefs_.size()));
}

std::vector<WheelMount> CarVehicle::wheelMounts(const eng::Rigidbody& rb) const {
    const int n = static_cast<int>(wheelRefs_.size());
    // Raises the mount so that the wheel hangs at its modelled height once the springs carry the
    // weight: a rest length of 0.30 with a sag of 0.10 puts it 0.20 above the hub. If the sag
    // exceeds the rest length, the mount stays at the hub.
    const float lift = std::max(suspensionRestLength - sag(), 0.0f);
    std::vector<WheelMount> mounts;
    for (int i = 0; i < n; ++i) {
        WheelMount s;
        s.attach = hubRest_[static_cast<std::size_t>(i)] + glm::vec3(0.0f, lift, 0.0f);
        s.radius = wheelRadius;
        s.restLength = suspensionRestLength;
        s.travel = suspensionTravel;
        s.stiffness = suspensionStiffness;
        s.damping = drive::damperFor(compressionDamping, suspensionStiffness);
        s.relaxation = drive::damperFor(reboundDamping, suspensionStiffness);
        s.frictionSlip = frictionSlip;
        s.rollInfluence = rollInfluence;
        s.maxForce = drive::springForceCap(rb.mass, n, springForceFactor);
        s.front = frontFlags_[static_cast<std::size_t>(i)];
        mounts.push_back(s);
    }
    return mounts;
}

void CarVehicle::preStep(eng::Rigidbody& rb, float dt) {
    const glm::quat q = rb.rotation();
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    const glm::vec3 v = rb.velocity();
    const float vf = glm::dot(v, forward);
    const int n = chassis_.wheelCount();

    // Steering: the lock narrows with speed, and the wheels take time to turn.
    float limit = glm::radians(steerLock(vf));
    // steerSpeed is in degrees per second: at 90 and a step of 0.02 s the allowance is 1.8
    // degrees.
    steerAngle_ = drive::approach(steerAngle_, steer_ * limit, glm::radians(steerSpeed) * dt);

    // The gate carries state from one step to the next, so step it just once per physics step.
    drive::PedalDemand pedal = reverseGate_.step(throttle_, brake_, vf, kStopSpeed, dt);
    float force = 0.0f;
    // Reverse uses the same formula with the speed negated going in and the force negated coming
    // out, so its own top speed applies.
    if (pedal.forwardThrottle > 0.0f)
        force = drive::motorForce(motorForce, pedal.forwardThrottle, vf, topSpeedKmh / 3.6f);
    else if (pedal.reverseThrottle > 0.0f)
        force = -drive::motorForce(motorForce, pedal.reverseThrottle, -vf, reverseSpeedKmh / 3.6f);

    int driven = 0, rear = 0;
    bool anyDriven = frontWheelDrive || rearWheelDrive;
    auto drives = [&](int i) {
        // With neither axle flagged as driven, the rear wheels drive.
        return anyDriven ? (frontFlags_[i] ? frontWheelDrive : rearWheelDrive) : !frontFlags_[i];
    };
    for (int i = 0; i < n; ++i) {
        driven += drives(i) ? 1 : 0;
        rear += frontFlags_[static_cast<std::size_t>(i)] ? 0 : 1;
    }

    const bool noPedals = throttle_ == 0.0f && brake_ == 0.0f;
    const glm::vec3 normal = chassis_.groundNormal();
    // Motion along the ground is what counts for parking, so bounce on the springs does not delay
    // it.
    const glm::vec3 along = v - glm::dot(v, normal) * normal;
    // Two thirds of the wheels, rounded up, must touch the ground: 3 of 4, or 4 of 6.
    const int needed = std::max(1, (2 * n + 2) / 3);
    parked_ = noPedals && chassis_.wheelsInContact() >= needed && glm::length(along) < kParkSpeed;

    // A parked vehicle gets the full brakes although no pedal is pressed.
    float brakeAll =
        drive::brakeImpulse(brakeDeceleration * (parked_ ? 1.0f : pedal.brake), rb.mass, dt, n);
    float handbrakeRear =
        handbrake_ ? drive::brakeImpulse(handbrakeDeceleration, rb.mass, dt, std::max(rear, 1))
                   : 0.0f;
    bool sliding = handbrake_ && std::fabs(vf) > 3.0f;
    for (int i = 0; i < n; ++i) {
        bool front = frontFlags_[static_cast<std::size_t>(i)];
        chassis_.setSteering(i, front ? steerAngle_ : 0.0f);
        // The driven wheels share the force equally: 6000 N over two of them is 3000 N each.
        chassis_.setEngineForce(i, drives(i) && driven > 0 ? force / static_cast<float>(driven)
                                                           : 0.0f);
        chassis_.setBrake(i, brakeAll + (front ? 0.0f : handbrakeRear));
        // Written for every wheel in every step, so the rear tyres regain full grip as soon as the
        // handbrake is released or the speed drops to 3 m/s.
        chassis_.setFrictionSlip(i,
                                 !front && sliding ? frictionSlip * handbrakeGrip : frictionSlip);
    }

    // Bullet's wheels know no rolling resistance, engine or air: without them a car coasts
    // for ever.
    if (chassis_.wheelsInContact() > 0 && std::fabs(vf) > 0.01f) {
        // Fades the resistance below kStopSpeed, to half at 0.25 m/s, because a full force that
        // flips with the sign of vf would rock the vehicle about standstill.
        float fade = std::min(1.0f, std::fabs(vf) / kStopSpeed);
        // Only while coasting: on the brake pedal it would make a keyboard stop a lurch.
        bool coasting =
            pedal.forwardThrottle == 0.0f && pedal.reverseThrottle == 0.0f && pedal.brake == 0.0f;
        float engine = coasting ? engineBraking : 0.0f;
        float decel = rollingResistance * drive::kGravity + engine;
        rb.addForce(-forward * (vf > 0 ? 1.0f : -1.0f) * decel * rb.mass * fade);
    }
    // Air drag grows with the square of the speed and acts off the ground too: at 20 m/s a
    // dragArea of 1 gives 245 N.
    rb.addForce(-v * glm::length(v) * (0.5f * kAirDensity * dragArea));

    if (parked_)
        applyPark(rb, normal);
}

void CarVehicle::applyPark(eng::Rigidbody& rb, const glm::vec3& normal) {
    // Bullet's tyres let a standing car slide a little every step (sideways on a slope, and
    // down it between brake impulses): hold the weight along the ground ourselves and take
    // out what drift there is, as a parking brake would.
    glm::vec3 g(0.0f, -drive::kGravity, 0.0f);
    if (auto* world = engine().service<eng::PhysicsWorld>())
        g = world->gravity();
    // The part of gravity that lies along the ground. This and the projections below hold for a
    // normal of unit length.
    glm::vec3 downhill = g - glm::dot(g, normal) * normal;
    rb.addForce(-downhill * rb.mass);
    glm::vec3 v = rb.velocity();
    // Velocity along the normal is kept so that the springs can still settle; likewise the spin
    // loses its turn about the normal but keeps pitch and roll.
    rb.setVelocity(glm::dot(v, normal) * normal);
    glm::vec3 w = rb.angularVelocity();
    rb.setAngularVelocity(w - glm::dot(w, normal) * normal);
}

void CarVehicle::update() {
    if (wheelRefs_.empty())
        return;
    // One rolling angle serves all the wheels: 10 m/s on a 0.5 m wheel for 0.02 s adds 0.4 rad.
    // Wrapping at a full turn keeps the float precise on long drives.
    spin_ = std::fmod(spin_ + forwardSpeed() / wheelRadius * time().deltaTime(), kTwoPi);
    eng::Transform& root = transform();
    const glm::vec3 pos = root.position();
    const glm::quat rot = root.rotation();
    // The spring length at which a hub sits where it was modelled, matching the lift in
    // wheelMounts().
    const float modelled = suspensionRestLength - sag();
    const glm::quat spin = glm::angleAxis(spin_, glm::vec3(1, 0, 0));
    for (std::size_t i = 0; i < wheelRefs_.size(); ++i) {
        eng::Transform* w = wheelRefs_[i].get();
        if (!w)
            continue;
        glm::vec3 hub =
            hubRest_[i] + glm::vec3(0.0f, chassis_.hubRise(static_cast<int>(i), modelled), 0.0f);
        glm::quat turn = glm::angleAxis(frontFlags_[i] ? steerAngle_ : 0.0f, glm::vec3(0, 1, 0));
        w->setPosition(pos + rot * hub);
        // Applied from right to left: modelled orientation, roll about the axle, steering, then
        // the body. Steering has to follow the roll, or the axle of a turned wheel would itself
        // swing round.
        w->setRotation(rot * turn * spin * hubTurn_[i]);
    }
}

} // namespace kits
