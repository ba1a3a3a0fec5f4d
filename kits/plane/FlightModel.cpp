/*
 * Flies a Rigidbody by adding aerodynamic and thrust forces and by steering its angular velocity
 * towards commanded rates. Move() just stores cleaned inputs; the physics work happens in
 * preStep(), which the chassis calls back once onEnable() has attached it. Each step filters the
 * inputs, applies air forces, steers, handles the wheels and then looks for a touchdown, and later
 * stages use what earlier ones stored, such as alpha_. awake() has to record the wheels' rest
 * poses first, because both the suspension mounts and the drawing in update() are built from them.
 */
#include "kits/plane/FlightModel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kits/car/DriveMath.h"

#include <algorithm>
#include <cmath>

namespace kits {

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kAirborneAfter = 1.0f; // s off the ground before a contact is a touchdown
constexpr float kAutobrakeThrottle = 0.05f;
constexpr float kNoseWheelSpeed = 60.0f; // degrees per second
constexpr float kSpoilerThrottle = 0.3f;
constexpr float kSpoilerLift = 0.3f;
} // namespace

void FlightModel::describe(eng::Describe<FlightModel>& d) {
    // The lower limits above zero matter for spoolTime, rateResponse, inputSmoothing and
    // wheelRadius, since the step and the drawing divide by them.
    d.field("wingArea", &FlightModel::wingArea, eng::Range{1, 1e5})
        .field("zeroLiftCoefficient", &FlightModel::zeroLiftCoefficient, eng::Range{-2, 2})
        .field("liftSlope", &FlightModel::liftSlope, eng::Range{0, 20})
        .field("maxLiftCoefficient", &FlightModel::maxLiftCoefficient, eng::Range{0.1, 5})
        .field("parasiteDrag", &FlightModel::parasiteDrag, eng::Range{0, 2})
        .field("inducedDrag", &FlightModel::inducedDrag, eng::Range{0, 2})
        .field("sideForce", &FlightModel::sideForce, eng::Range{0, 10})
        .field("airBrakeDrag", &FlightModel::airBrakeDrag, eng::Range{0, 5})
        .field("maxThrust", &FlightModel::maxThrust, eng::Range{0, 1e8})
        .field("spoolTime", &FlightModel::spoolTime, eng::Range{0.01, 60})
        .field("maxBankAngle", &FlightModel::maxBankAngle, eng::Range{0, 89})
        .field("maxClimbAngle", &FlightModel::maxClimbAngle, eng::Range{0, 89})
        .field("maxPitchAngle", &FlightModel::maxPitchAngle, eng::Range{0, 89})
        .field("minPitchAngle", &FlightModel::minPitchAngle, eng::Range{-89, 0})
        .field("maxRollRate", &FlightModel::maxRollRate, eng::Range{0, 720})
        .field("maxPitchRate", &FlightModel::maxPitchRate, eng::Range{0, 720})
        .field("maxYawRate", &FlightModel::maxYawRate, eng::Range{0, 720})
        .field("bankResponse", &FlightModel::bankResponse, eng::Range{0, 100})
        .field("autoLevelRate", &FlightModel::autoLevelRate, eng::Range{0, 100})
        .field("pathResponse", &FlightModel::pathResponse, eng::Range{0, 100})
        .field("rateResponse", &FlightModel::rateResponse, eng::Range{0.01, 10})
        .field("controlSpeed", &FlightModel::controlSpeed, eng::Range{0, 1000})
        .field("fullControlSpeed", &FlightModel::fullControlSpeed, eng::Range{0, 1000})
        .field("inputDeadZone", &FlightModel::inputDeadZone, eng::Range{0, 0.9})
        .field("rollInputGain", &FlightModel::rollInputGain, eng::Range{0, 100})
        .field("pitchInputGain", &FlightModel::pitchInputGain, eng::Range{0, 100})
        .field("inputSmoothing", &FlightModel::inputSmoothing, eng::Range{0.001, 10})
        .field("gearWheels", &FlightModel::gearWheels)
        .field("wheelRadius", &FlightModel::wheelRadius, eng::Range{0.05, 5})
        .field("suspensionRestLength", &FlightModel::suspensionRestLength, eng::Range{0.05, 10})
        .field("suspensionTravel", &FlightModel::suspensionTravel, eng::Range{0.01, 5})
        .field("suspensionStiffness", &FlightModel::suspensionStiffness, eng::Range{1, 1000})
        .field("frictionSlip", &FlightModel::frictionSlip, eng::Range{0, 20})
        .field("brakeDeceleration", &FlightModel::brakeDeceleration, eng::Range{0, 100})
        .field("rollingResistance", &FlightModel::rollingResistance, eng::Range{0, 1})
        .field("maxNoseWheelAngle", &FlightModel::maxNoseWheelAngle, eng::Range{0, 80})
        .field("noseWheelFadeSpeedKmh", &FlightModel::noseWheelFadeSpeedKmh, eng::Range{1, 1000})
        .field("landingDescentRate", &FlightModel::landingDescentRate, eng::Range{0.1, 100});
}

// Built afresh from the fields on each call, so a changed field counts from the next step. The
// negative lift limit has no field of its own: a maximum of 1.4 gives -0.84.
aero::Wing FlightModel::wing() const {
    aero::Wing w;
    w.area = wingArea;
    w.zeroLiftAngleCl = zeroLiftCoefficient;
    w.liftSlope = liftSlope;
    w.maxCl = maxLiftCoefficient;
    w.minCl = -0.6f * maxLiftCoefficient;
    w.parasiteDrag = parasiteDrag;
    w.inducedDrag = inducedDrag;
    w.sideSlope = sideForce;
    return w;
}

// Records each wheel's hub position and rotation in the body's frame, so the pose at this moment
// becomes the rest pose. The three vectors run in parallel, and their index is also the wheel
// index used with the chassis. Empty entries are skipped, so the first filled one becomes the nose
// wheel.
void FlightModel::awake() {
    body_ = getComponent<eng::Rigidbody>();
    if (!body_)
        engine().log().error("FlightModel on '" + gameObject().path() + "' needs a Rigidbody");
    const eng::Transform& root = transform();
    const glm::quat toLocal = glm::inverse(root.rotation());
    wheelRefs_.clear();
    hubRest_.clear();
    hubTurn_.clear();
    for (const auto& ref : gearWheels) {
        eng::Transform* w = ref.get();
        if (!w)
            continue;
        wheelRefs_.push_back(w);
        hubRest_.push_back(toLocal * (w->position() - root.position()));
        hubTurn_.push_back(toLocal * w->rotation());
    }
}

// Without a Rigidbody nothing is attached, and preStep() is then never reached.
void FlightModel::onEnable() {
    // Without its gear the plane still flies: its step runs with or without wheels.
    if (eng::Rigidbody* rb = body_.get())
        chassis_.attach(
            *rb, *this, [this](const eng::Rigidbody& body) { return wheelMounts(body); },
            [this](eng::Rigidbody& body, float dt, bool gear) { preStep(body, dt, gear); });
}

void FlightModel::onDisable() {
    chassis_.detach();
}

void FlightModel::Move(float roll, float pitch, float yaw, float throttle, bool airBrakes) {
    // Tilt readings arrive unscaled and may be anything, NaN included: keep what flies.
    auto sane = [](float x) { return std::isfinite(x) ? x : 0.0f; };
    // Inside the dead zone the result is exactly 0, which steerRates() relies on to tell a
    // released stick from a small deflection. A NaN reading also becomes 0, so a bad throttle
    // value closes the throttle.
    roll_ = aero::shapeInput(sane(roll), inputDeadZone, rollInputGain);
    pitch_ = aero::shapeInput(sane(pitch), inputDeadZone, pitchInputGain);
    yaw_ = std::clamp(sane(yaw), -1.0f, 1.0f);
    throttleIn_ = std::clamp(sane(throttle), 0.0f, 1.0f);
    airBrakes_ = airBrakes;
}

float FlightModel::airspeed() const {
    eng::Rigidbody* rb = body_.get();
    return rb ? glm::length(rb->velocity()) : 0.0f;
}

float FlightModel::altitude() const {
    return transform().position().y;
}

// Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove a
// newer listener.
int FlightModel::addTouchdownListener(eng::Component& owner,
                                      std::function<void(const Touchdown&)> listener) {
    listeners_.push_back({nextListener_, eng::Ref<eng::Component>(&owner), std::move(listener)});
    return nextListener_++;
}

void FlightModel::removeTouchdownListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

std::vector<WheelMount> FlightModel::wheelMounts(const eng::Rigidbody& rb) const {
    const int n = static_cast<int>(wheelRefs_.size());
    // The attachment point sits above the resting hub by the spring's loaded length, so the plane
    // settles with its wheels where they were placed. With a rest length of 1.0 and a sag of 0.2
    // that is 0.8 up; a sag longer than the spring gives 0.
    const float lift =
        std::max(suspensionRestLength - drive::staticSag(suspensionStiffness, n), 0.0f);
    std::vector<WheelMount> mounts;
    for (int i = 0; i < n; ++i) {
        WheelMount s;
        s.attach = hubRest_[static_cast<std::size_t>(i)] + glm::vec3(0.0f, lift, 0.0f);
        s.radius = wheelRadius;
        s.restLength = suspensionRestLength;
        s.travel = suspensionTravel;
        s.stiffness = suspensionStiffness;
        s.damping = drive::damperFor(0.4f, suspensionStiffness);
        s.relaxation = drive::damperFor(0.6f, suspensionStiffness);
        s.frictionSlip = frictionSlip;
        s.rollInfluence = 0.1f;
        // The main gear carries most of the weight and takes the touchdown.
        s.maxForce = drive::springForceCap(rb.mass, 1, 1.5f);
        // Index 0 is the nose wheel here, in groundHandling() and in update(); the three must
        // agree.
        s.front = i == 0;
        mounts.push_back(s);
    }
    return mounts;
}

void FlightModel::preStep(eng::Rigidbody& rb, float dt, bool gear) {
    // The exponential form makes the lag independent of the step length. With dt 0.02 and a
    // smoothing of 0.15 each step closes about 12 percent of the gap, and two steps of 0.01 would
    // close the same.
    float k = 1.0f - std::exp(-dt / inputSmoothing);
    rollSmooth_ += (roll_ - rollSmooth_) * k;
    pitchSmooth_ += (pitch_ - pitchSmooth_) * k;
    spool_ += (throttleIn_ - spool_) * (1.0f - std::exp(-dt / spoolTime));

    const glm::quat q = rb.rotation();
    const glm::vec3 v = rb.velocity();
    // On the wheels with the throttle back the spoilers come up: the plane stays down.
    const bool spoilers = onGround() && throttleIn_ < kSpoilerThrottle;
    // The two add up: air brakes held with the spoilers out give twice airBrakeDrag.
    float extraDrag = (airBrakes_ ? airBrakeDrag : 0.0f) + (spoilers ? airBrakeDrag : 0.0f);
    aero::Forces air = aero::wingForces(wing(), v, q, extraDrag);
    // Just the lift is cut; the drag and side force stay as computed.
    if (spoilers)
        air.lift *= kSpoilerLift;
    // Must be set before steerRates(), whose stall guard reads it.
    alpha_ = air.alpha;
    rb.addForce(air.total() + q * glm::vec3(0, 0, 1) * (maxThrust * spool_));

    steerRates(rb, v, dt);
    if (gear)
        groundHandling(rb, glm::length(v), dt);
    watchTouchdown(v, dt);
}

// Works out the angular velocity the stick asks for and moves the body's own part of the way
// there. In this frame a positive turn about the forward axis raises the right wing and one about
// the right axis lowers the nose, hence the minus signs on rollRate and noseUp below.
void FlightModel::steerRates(eng::Rigidbody& rb, const glm::vec3& v, float dt) {
    const float speed = glm::length(v);
    const float authority = aero::controlAuthority(speed, controlSpeed, fullControlSpeed);
    // Too slow for the controls to bite: the body's rotation is left to the physics.
    if (authority <= 0.0f)
        return;
    const glm::quat q = rb.rotation();
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    const glm::vec3 r = q * glm::vec3(1, 0, 0);
    const glm::vec3 u = q * glm::vec3(0, 1, 0);
    const aero::Attitude att = aero::attitudeOf(q, v);
    const bool ground = onGround();

    // Roll: the stick asks for a bank; let go, the wings come back level, gently.
    float bankTarget = ground ? 0.0f : rollSmooth_ * glm::radians(maxBankAngle);
    // Tests the unfiltered roll_, so letting go switches to the gentler gain at once, while the
    // filtered bank target is still fading out.
    float gain = std::fabs(roll_) > 0.0f && !ground ? bankResponse : autoLevelRate;
    // From level, full stick asks for 35 degrees of bank at 1.5 per second, which is 52.5 degrees
    // per second and is cut to 30. Levelling from 10 degrees starts at 6.
    float rollRate = std::clamp(gain * (bankTarget - att.bank), -glm::radians(maxRollRate),
                                glm::radians(maxRollRate));

    // Pitch: the stick asks for a climb or descent angle; neutral holds the height.
    float pathTarget = -pitchSmooth_ * glm::radians(maxClimbAngle);
    float noseUp = pathResponse * (pathTarget - att.flightPath);
    // The guard starts at 85 percent of the stall angle, before the plateau. Two degrees beyond
    // that point the nose is driven down at 2.4 degrees per second or more, whatever the stick
    // asks.
    float stall = aero::stallAngle(wing()) * 0.85f;
    if (alpha_ > stall)
        noseUp = std::min(noseUp, -pathResponse * (alpha_ - stall));
    noseUp = std::clamp(noseUp, -glm::radians(maxPitchRate), glm::radians(maxPitchRate));
    // The pitch limits block further movement outwards but do not push back, so a command towards
    // level still passes.
    if (att.pitch > glm::radians(maxPitchAngle))
        noseUp = std::min(noseUp, 0.0f);
    if (att.pitch < glm::radians(minPitchAngle))
        noseUp = std::max(noseUp, 0.0f);

    glm::vec3 w = rb.angularVelocity();
    glm::vec3 want;
    if (ground) {
        // On the wheels only a pull lifts the nose; yaw belongs to the nose wheel.
        float pitchRate = pathTarget > 0.0f ? -noseUp : glm::dot(w, r);
        // Feeding the present yaw rate back in as the wanted one means the blend leaves it alone;
        // pitch is treated the same way when there is no pull.
        want = f * -rollRate + r * pitchRate + u * glm::dot(w, u);
    } else {
        // A coordinated turn: the bank brings its own rate of turn.
        float turn = drive::kGravity * std::tan(att.bank) / std::max(speed, 20.0f) +
                     yaw_ * glm::radians(maxYawRate);
        // The turn is about the world's up axis, so it changes heading without changing bank or
        // pitch. At 35 degrees of bank and 60 m/s it is about 6.6 degrees per second; the floor of
        // 20 m/s on the speed stops it growing without bound in slow flight.
        want = f * -rollRate + r * -noseUp + glm::vec3(0, 1, 0) * turn;
    }
    float blend = authority * (1.0f - std::exp(-dt / rateResponse));
    rb.setAngularVelocity(w + (want - w) * blend);
}

// Runs whenever the step reports gear, even with the wheels in the air, so the nose wheel already
// follows the stick before touchdown.
void FlightModel::groundHandling(eng::Rigidbody& rb, float speed, float dt) {
    const int n = chassis_.wheelCount();
    float lock = glm::radians(
        drive::steerLimit(maxNoseWheelAngle, 3.0f, speed, noseWheelFadeSpeedKmh / 3.6f));
    float steer = std::clamp(yaw_ + rollSmooth_, -1.0f, 1.0f) * lock;
    // Limits how fast the wheel swings: reaching 35 degrees from straight takes about 0.6 s.
    noseWheel_ = drive::approach(noseWheel_, steer, glm::radians(kNoseWheelSpeed) * dt);
    // The throttle input starts at 0, so a plane that nobody has flown yet stands braked.
    bool braking = airBrakes_ || throttleIn_ < kAutobrakeThrottle;
    float brake = braking ? drive::brakeImpulse(brakeDeceleration, rb.mass, dt, n) : 0.0f;
    // Steering, drive and brake are written to every wheel on every step, zeros included, so
    // releasing the brakes takes effect. The drive force stays 0 because thrust acts on the body.
    for (int i = 0; i < n; ++i) {
        chassis_.setSteering(i, i == 0 ? noseWheel_ : 0.0f);
        chassis_.setEngineForce(i, 0.0f);
        chassis_.setBrake(i, brake);
    }
    if (chassis_.wheelsInContact() > 0) {
        glm::vec3 f = rb.rotation() * glm::vec3(0, 0, 1);
        float vf = glm::dot(rb.velocity(), f);
        // The force always opposes the motion and fades below 0.5 m/s: at 0.1 m/s a fifth is left.
        // At full strength it would push a nearly stopped plane back and forth.
        if (std::fabs(vf) > 0.01f)
            rb.addForce(-f * (vf > 0 ? 1.0f : -1.0f) * rollingResistance * rb.mass *
                        drive::kGravity * std::min(1.0f, std::fabs(vf) / 0.5f));
    }
}

// Counts one touchdown per flight: after a full second without contact the next contact counts, so
// short bounces do not.
void FlightModel::watchTouchdown(const glm::vec3& v, float dt) {
    if (!onGround()) {
        airTime_ += dt;
        if (airTime_ >= kAirborneAfter)
            airborne_ = true;
        lastVerticalSpeed_ = v.y;
        return;
    }
    if (airborne_) {
        Touchdown t;
        // Uses the vertical speed of the last step in the air, because on the contact step the
        // ground may already have slowed the fall. With the default limit of 3, a last reading of
        // -2 is a landing, and -4 is a touchdown but no landing.
        t.descentRate = std::max(0.0f, -lastVerticalSpeed_);
        t.speed = glm::length(v);
        t.landing = t.descentRate < landingDescentRate;
        ++touchdowns_;
        if (t.landing)
            ++landings_;
        last_ = t;
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            // Works on a copy and by index, because a callback may add or remove listeners and so
            // move the vector's storage.
            Listener l = listeners_[i];
            eng::Component* owner = l.owner.get();
            if (owner && !owner->destroyed())
                engine().guarded(*owner, "onTouchdown", [&] { l.fn(t); });
        }
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [](const Listener& x) { return !x.owner; }),
                         listeners_.end());
    }
    airborne_ = false;
    airTime_ = 0.0f;
    lastVerticalSpeed_ = v.y;
}

// Only places the wheel objects for drawing; the physics does not depend on it.
void FlightModel::update() {
    if (wheelRefs_.empty())
        return;
    eng::Transform& root = transform();
    const glm::vec3 pos = root.position();
    const glm::quat rot = root.rotation();
    float vf = 0.0f;
    if (eng::Rigidbody* rb = body_.get())
        vf = glm::dot(rb->velocity(), rot * glm::vec3(0, 0, 1));
    // At 10 m/s a wheel of radius 0.6 turns 16.7 radians per second. Off the ground the angle is
    // kept, and fmod keeps it small so that float precision lasts.
    if (onGround())
        spin_ = std::fmod(spin_ + vf / wheelRadius * time().deltaTime(), kTwoPi);
    const float modelled =
        suspensionRestLength -
        drive::staticSag(suspensionStiffness, static_cast<int>(wheelRefs_.size()));
    const glm::quat spin = glm::angleAxis(spin_, glm::vec3(1, 0, 0));
    for (std::size_t i = 0; i < wheelRefs_.size(); ++i) {
        eng::Transform* w = wheelRefs_[i].get();
        // A wheel object that has gone is skipped, not erased, so the other indices still match
        // the chassis.
        if (!w)
            continue;
        glm::vec3 hub =
            hubRest_[i] + glm::vec3(0.0f, chassis_.hubRise(static_cast<int>(i), modelled), 0.0f);
        glm::quat turn = glm::angleAxis(i == 0 ? noseWheel_ : 0.0f, glm::vec3(0, 1, 0));
        w->setPosition(pos + rot * hub);
        // Read from right to left: the wheel's own rest rotation, the spin about its axle, the
        // steering, then the body's attitude. With spin and steering swapped, the steering axis
        // would roll round with the wheel.
        w->setRotation(rot * turn * spin * hubTurn_[i]);
    }
}

} // namespace kits
