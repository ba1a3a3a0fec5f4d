/*
 * Turns rider input into the motion of a two-wheeled body and draws the model to match. awake()
 * records the rest pose and onEnable() hands the chassis two callbacks, wheelMounts() and
 * preStep(), so the recorded hubs and wheel count must exist before the chassis asks for them.
 * drive() merely stores the input; preStep() turns it into steering, brakes and forces on the
 * body. update() then reads the body and the chassis each frame and poses the lean model,
 * handlebar and wheels, pushing nothing back into the physics.
 */
#include "kits/bike/BikeController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/bike/BikeBalance.h"
#include "kits/car/DriveMath.h"

#include <algorithm>
#include <cmath>

namespace kits {

namespace {
// In m/s. preStep() hands it to the reverse gate and also fades rolling resistance and engine
// braking out below it.
constexpr float kStopSpeed = 0.5f;
constexpr float kParkSpeed = 0.5f;
constexpr float kAirDensity = 1.225f;
constexpr float kTwoPi = 6.28318531f;
constexpr float kFrontBrakeShare = 0.7f;
constexpr float kYawSlack = 0.3f; // rad/s beyond what the steering asks for
} // namespace

void BikeController::describe(eng::Describe<BikeController>& d) {
    d.field("frontWheel", &BikeController::frontWheel)
        .field("rearWheel", &BikeController::rearWheel)
        .field("leanRoot", &BikeController::leanRoot)
        .field("handlebar", &BikeController::handlebar)
        .field("cameraSwitchViews", &BikeController::cameraSwitchViews)
        .field("rider", &BikeController::rider)
        .field("wheelRadius", &BikeController::wheelRadius, eng::Range{0.05, 5})
        .field("suspensionRestLength", &BikeController::suspensionRestLength, eng::Range{0.05, 5})
        .field("suspensionTravel", &BikeController::suspensionTravel, eng::Range{0.01, 2})
        .field("suspensionStiffness", &BikeController::suspensionStiffness, eng::Range{1, 1000})
        .field("compressionDamping", &BikeController::compressionDamping, eng::Range{0, 5})
        .field("reboundDamping", &BikeController::reboundDamping, eng::Range{0, 5})
        .field("frictionSlip", &BikeController::frictionSlip, eng::Range{0, 20})
        .field("motorForce", &BikeController::motorForce, eng::Range{0, 1e6})
        .field("topSpeedKmh", &BikeController::topSpeedKmh, eng::Range{1, 1000})
        .field("reverseSpeedKmh", &BikeController::reverseSpeedKmh, eng::Range{0, 100})
        .field("brakeDeceleration", &BikeController::brakeDeceleration, eng::Range{0, 100})
        .field("rollingResistance", &BikeController::rollingResistance, eng::Range{0, 1})
        .field("dragArea", &BikeController::dragArea, eng::Range{0, 100})
        .field("engineBraking", &BikeController::engineBraking, eng::Range{0, 50})
        .field("maxSteerAngle", &BikeController::maxSteerAngle, eng::Range{0, 80})
        .field("highSpeedSteerAngle", &BikeController::highSpeedSteerAngle, eng::Range{0, 80})
        .field("steerFadeSpeedKmh", &BikeController::steerFadeSpeedKmh, eng::Range{0, 1000})
        .field("steerSpeed", &BikeController::steerSpeed, eng::Range{1, 10000})
        .field("maxLateralAccel", &BikeController::maxLateralAccel, eng::Range{0.1, 100})
        .field("maxLeanAngle", &BikeController::maxLeanAngle, eng::Range{0, 80})
        .field("leanSpeed", &BikeController::leanSpeed, eng::Range{0.1, 100})
        .field("uprightStrength", &BikeController::uprightStrength, eng::Range{0.1, 1000});
}

// Hub places and turns are taken relative to the object's rotation here, so the wheels must still
// be in their modelled pose when this runs. With one wheel unset the other lands in slot 0
// whichever it is, but wheelMounts() then offers no wheels at all.
void BikeController::awake() {
    body_ = getComponent<eng::Rigidbody>();
    if (!body_)
        engine().log().error("BikeController on '" + gameObject().path() + "' needs a Rigidbody");
    const eng::Transform& root = transform();
    const glm::quat toLocal = glm::inverse(root.rotation());
    wheelCount_ = 0;
    for (eng::Transform* w : {frontWheel.get(), rearWheel.get()}) {
        if (!w)
            continue;
        wheelRefs_[wheelCount_] = w;
        // Only position and rotation are undone, not scale, so the offsets stay in world lengths.
        hubRest_[wheelCount_] = toLocal * (w->position() - root.position());
        hubTurn_[wheelCount_] = toLocal * w->rotation();
        ++wheelCount_;
    }
    if (wheelCount_ < 2)
        engine().log().error("BikeController on '" + gameObject().path() + "' needs both wheels");
    // The floor of 0.2 keeps a tiny or zero length out of the steering sums; 1.4 stands in when a
    // wheel is unset.
    wheelbase_ = wheelCount_ == 2 ? std::max(glm::length(hubRest_[0] - hubRest_[1]), 0.2f) : 1.4f;
    if (eng::Transform* l = leanRoot.get())
        leanRest_ = l->localRotation();
    if (eng::Transform* h = handlebar.get())
        handlebarRest_ = h->localRotation();
}

// Without a body nothing is attached. When the chassis passes wheels as false, preStep() is
// skipped whole, the upright hold included.
void BikeController::onEnable() {
    if (eng::Rigidbody* rb = body_.get())
        chassis_.attach(
            *rb, *this, [this](const eng::Rigidbody& body) { return wheelMounts(body); },
            [this](eng::Rigidbody& body, float dt, bool wheels) {
                if (wheels)
                    preStep(body, dt);
            });
}

// The gate is reset so that a half-finished change to reverse does not carry over to the next time
// the bike is enabled.
void BikeController::onDisable() {
    chassis_.detach();
    reverseGate_.reset();
}

// The values hold until the next call, so a caller that stops driving has to pass zeros itself.
void BikeController::drive(float steer, float throttle, float brake) {
    steer_ = std::clamp(steer, -1.0f, 1.0f);
    throttle_ = std::clamp(throttle, 0.0f, 1.0f);
    brake_ = std::clamp(brake, 0.0f, 1.0f);
}

// Signed: negative while rolling backwards, and 0 without a body. It is measured along the body's
// nose, so sideways sliding does not count.
float BikeController::forwardSpeed() const {
    eng::Rigidbody* rb = body_.get();
    return rb ? glm::dot(rb->velocity(), rb->rotation() * glm::vec3(0, 0, 1)) : 0.0f;
}

float BikeController::speedKmh() const {
    return std::fabs(forwardSpeed()) * 3.6f;
}

// The tighter of two limits wins: the lock that fades with speed and the one set by sideways
// acceleration. The fade speed is converted to m/s to match the argument, so 80 km/h becomes about
// 22.2.
float BikeController::steerLock(float speed) const {
    return std::min(
        drive::steerLimit(maxSteerAngle, highSpeedSteerAngle, speed, steerFadeSpeedKmh / 3.6f),
        drive::lateralSteerLimit(wheelbase_, speed, maxLateralAccel));
}

float BikeController::sag() const {
    return drive::staticSag(suspensionStiffness, 2);
}

std::vector<WheelMount> BikeController::wheelMounts(const eng::Rigidbody& rb) const {
    std::vector<WheelMount> mounts;
    if (wheelCount_ < 2)
        return mounts; // the bike runs on both wheels or on none
    // The attachment point sits above the modelled hub by the length of the loaded spring, so the
    // bike at rest stands as it was modelled. With a rest length of 0.3 and a sag of 0.07 the lift
    // is 0.23.
    const float lift = std::max(suspensionRestLength - sag(), 0.0f);
    for (int i = 0; i < wheelCount_; ++i) {
        WheelMount s;
        s.attach = hubRest_[i] + glm::vec3(0.0f, lift, 0.0f);
        s.radius = wheelRadius;
        s.restLength = suspensionRestLength;
        s.travel = suspensionTravel;
        s.stiffness = suspensionStiffness;
        s.damping = drive::damperFor(compressionDamping, suspensionStiffness);
        s.relaxation = drive::damperFor(reboundDamping, suspensionStiffness);
        s.frictionSlip = frictionSlip;
        // Side grip at the centre of mass: two wheels in line give no roll to resist it.
        s.rollInfluence = 0.0f;
        s.maxForce = drive::springForceCap(rb.mass, 2, 4.0f);
        // Slot 0 is the front wheel here, in preStep()'s chassis calls and in update(); awake()
        // fills the slots in that order.
        s.front = i == 0;
        mounts.push_back(s);
    }
    return mounts;
}

// Speeds are sampled once at the top and reused throughout. The parking hold comes last because it
// overwrites the velocity and part of the spin that the steps before it leave.
void BikeController::preStep(eng::Rigidbody& rb, float dt) {
    const glm::quat q = rb.rotation();
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    const glm::vec3 up = q * glm::vec3(0, 1, 0);
    const glm::vec3 v = rb.velocity();
    const float vf = glm::dot(v, forward);

    float limit = glm::radians(steerLock(vf));
    // The angle moves towards the wanted one at a limited rate: at 120 degrees per second a step
    // of 0.02 s allows 2.4 degrees.
    steerAngle_ = drive::approach(steerAngle_, steer_ * limit, glm::radians(steerSpeed) * dt);

    const glm::vec3 normal = chassis_.groundNormal();
    drive::PedalDemand pedal = reverseGate_.step(throttle_, brake_, vf, kStopSpeed, dt);
    float force = 0.0f;
    if (pedal.forwardThrottle > 0.0f)
        force = drive::motorForce(motorForce, pedal.forwardThrottle, vf, topSpeedKmh / 3.6f);
    else if (pedal.reverseThrottle > 0.0f)
        force = -drive::motorForce(motorForce, pedal.reverseThrottle, -vf, reverseSpeedKmh / 3.6f);

    // Speed along the ground only, so a bike still bobbing on its springs can count as parked.
    const glm::vec3 along = v - glm::dot(v, normal) * normal;
    // Tests the raw pedals rather than the gate's answer, and needs both wheels down. Parking then
    // applies the full brake further below.
    parked_ = throttle_ == 0.0f && brake_ == 0.0f && chassis_.wheelsInContact() == 2 &&
              glm::length(along) < kParkSpeed;
    // Most of the braking on the front wheel, as a rider does: a locked rear wheel slides out.
    float brake =
        drive::brakeImpulse(brakeDeceleration * (parked_ ? 1.0f : pedal.brake), rb.mass, dt, 1);

    chassis_.setSteering(0, steerAngle_);
    chassis_.setSteering(1, 0.0f);
    // The wheels get no engine force in any step; the drive goes straight to the body below.
    chassis_.setEngineForce(0, 0.0f);
    chassis_.setEngineForce(1, 0.0f);
    // Pushed at the rear tyre a short bike rears up at every twist of the throttle: push it at
    // its centre of mass, along the road, while the rear wheel grips.
    if (chassis_.inContact(1) && force != 0.0f) {
        // The nose direction laid onto the road, hiding the velocity of the same name above. If
        // the nose points almost straight along the normal there is no direction left to divide
        // by, and no push is given.
        glm::vec3 along = forward - glm::dot(forward, normal) * normal;
        float len = glm::length(along);
        if (len > 1e-3f)
            rb.addForce(along / len * force);
    }
    // The impulse was asked for as if for a single wheel, so the two shares of 0.7 and 0.3 add up
    // to the whole.
    chassis_.setBrake(0, brake * kFrontBrakeShare);
    chassis_.setBrake(1, brake * (1.0f - kFrontBrakeShare));

    if (chassis_.wheelsInContact() > 0 && std::fabs(vf) > 0.01f) {
        // At 0.1 m/s the fade is 0.2. Without it the full force would flip sign around zero speed
        // and shake a nearly still bike.
        float fade = std::min(1.0f, std::fabs(vf) / kStopSpeed);
        // Only while coasting: on the brake pedal it would make a keyboard stop a lurch.
        bool coasting =
            pedal.forwardThrottle == 0.0f && pedal.reverseThrottle == 0.0f && pedal.brake == 0.0f;
        // Off both pedals the defaults give about 0.15 + 4 m/s^2, so 20 m/s is gone in roughly
        // five seconds.
        float decel = rollingResistance * drive::kGravity + (coasting ? engineBraking : 0.0f);
        rb.addForce(-forward * (vf > 0 ? 1.0f : -1.0f) * decel * rb.mass * fade);
    }
    // Grows with the square of the speed and acts in the air too: at 20 m/s the default area gives
    // 0.5 * 1.225 * 0.45 * 400, about 110 N.
    rb.addForce(-v * glm::length(v) * (0.5f * kAirDensity * dragArea));

    // Two wheels in line cannot hold the body up: we do, and the rider's lean is drawn only.
    // Nor may the bike turn faster than its front wheel points: no spinning round.
    glm::vec3 w = bike::uprightAngularVelocity(rb.angularVelocity(), forward, up, uprightStrength);
    float yawLimit = bike::steeredYawRate(vf, steerAngle_, wheelbase_) + kYawSlack;
    // Only the excess is removed, on the side it is on: with a limit of 0.8, a yaw of -1.1 becomes
    // -0.8 while pitch and roll rates stay.
    float yaw = glm::dot(w, up);
    if (std::fabs(yaw) > yawLimit)
        w -= up * (yaw - std::copysign(yawLimit, yaw));
    rb.setAngularVelocity(w);

    // Cancels the part of gravity that pulls along the slope and wipes the motion along the ground
    // and the turning about its normal. Motion along the normal is kept so that the springs can
    // still settle.
    if (parked_) {
        glm::vec3 g(0.0f, -drive::kGravity, 0.0f);
        // The world's own gravity is preferred, since the force must match what the physics
        // applies; the constant is the fallback.
        if (auto* world = engine().service<eng::PhysicsWorld>())
            g = world->gravity();
        rb.addForce(-(g - glm::dot(g, normal) * normal) * rb.mass);
        rb.setVelocity(glm::dot(v, normal) * normal);
        glm::vec3 w = rb.angularVelocity();
        rb.setAngularVelocity(w - glm::dot(w, normal) * normal);
    }
}

void BikeController::update() {
    eng::Rigidbody* rb = body_.get();
    const float dt = time().deltaTime();
    const float vf = forwardSpeed();
    float yawRate = rb ? glm::dot(rb->angularVelocity(), glm::vec3(0, 1, 0)) : 0.0f;
    float target = bike::balancedLean(vf, yawRate, glm::radians(maxLeanAngle));
    if (chassis_.wheelsInContact() == 0)
        target = lean_; // in the air the rider holds the lean
    // An exponential step, so the lean settles at the same pace at any frame rate: leanSpeed 4 at
    // 60 frames per second closes about 6% of the gap each frame.
    lean_ += (target - lean_) * (1.0f - std::exp(-leanSpeed * dt));

    // Positive lean_ is to the right, which is a negative turn about the forward axis. It goes in
    // front of the rest pose to tilt about the parent's axes, while the handlebar's turn goes
    // behind its own, to follow a raked column.
    const glm::quat lean = glm::angleAxis(-lean_, glm::vec3(0, 0, 1));
    if (eng::Transform* l = leanRoot.get())
        l->setLocalRotation(lean * leanRest_);
    if (eng::Transform* h = handlebar.get())
        h->setLocalRotation(handlebarRest_ * glm::angleAxis(steerAngle_, glm::vec3(0, 1, 0)));

    // Kept within one turn so that a long ride does not wear away float precision. The angle comes
    // from the bike's speed, so at 10 m/s a 0.32 m wheel turns 31.25 rad/s.
    spin_ = std::fmod(spin_ + vf / wheelRadius * dt, kTwoPi);
    eng::Transform& root = transform();
    const glm::vec3 pos = root.position();
    const glm::quat rot = root.rotation();
    const float modelled = suspensionRestLength - sag();
    const glm::quat spin = glm::angleAxis(spin_, glm::vec3(1, 0, 0));
    for (int i = 0; i < wheelCount_; ++i) {
        eng::Transform* w = wheelRefs_[i].get();
        if (!w)
            continue;
        glm::vec3 hub = hubRest_[i] + glm::vec3(0.0f, chassis_.hubRise(i, modelled), 0.0f);
        glm::quat turn = glm::angleAxis(i == 0 ? steerAngle_ : 0.0f, glm::vec3(0, 1, 0));
        // Set in world space after the model has leaned, so a wheel parented under leanRoot does
        // not lean twice.
        w->setPosition(pos + rot * (lean * hub));
        // Read from right to left: modelled turn, spin on the axle, steering, lean, body. With
        // spin and steering swapped, the steering axis would roll round with the wheel.
        w->setRotation(rot * lean * turn * spin * hubTurn_[i]);
    }
}

} // namespace kits
