#include "tools/AutopilotFlight.h"

#include "engine/physics/Rigidbody.h"
#include "kits/car/DriveMath.h"
#include "kits/plane/FlightModel.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kAirLookahead = 220.0f;   // m: how far ahead the circuit is pursued aloft
constexpr float kFinalLookahead = 160.0f; // m: on the landing line, tighter
constexpr float kHeightGain = 0.25f;      // degrees of climb per metre low
constexpr float kMaxDescent = 6.0f;       // degrees
constexpr float kGroundWheelbase = 12.0f; // m, nose wheel to main gear
constexpr float kStopped = 1.0f;          // m/s
constexpr float kClimbSpeed = 58.0f;      // m/s: faster than this the climb eases the throttle

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}

} // namespace

float AutopilotFlight::rawFor(float command, float deadZone, float gain) {
    command = std::clamp(command, -1.0f, 1.0f);
    if (std::fabs(command) < 1e-4f || gain <= 0.0f)
        return 0.0f;
    return std::copysign(std::fabs(command) / gain + deadZone + 1e-4f, command);
}

bool AutopilotFlight::plan(const AutopilotVehicle& plane, const AutopilotBox& landing) {
    *this = AutopilotFlight{};
    if (!plane.plane())
        return false;
    const glm::vec3 p0 = plane.position();
    const glm::vec3 h0 = plane.forward();
    groundY_ = p0.y;
    // The landing line runs along the volume's length, the way the volume faces.
    glm::vec3 along = landing.forward();
    float halfLength = landing.half.z;
    if (landing.half.x > landing.half.z) {
        along = glm::vec3(along.z, 0.0f, -along.x);
        halfLength = landing.half.x;
    }
    glm::vec3 touchdown = landing.centre - along * (halfLength + tuning_.touchdownShort);
    touchdown.y = groundY_;
    const glm::vec3 fix = touchdown - along * tuning_.finalLength;

    // Out along the take-off heading past the final fix, round, and in along the line.
    const float radiusRoom = glm::length(flat(fix - p0 - h0 * glm::dot(fix - p0, h0)));
    const float radius = std::clamp(0.5f * radiusRoom, 150.0f, tuning_.turnRadius);
    const glm::vec3 outbound = p0 + h0 * (glm::dot(fix - p0, h0) + radius);
    const glm::vec3 base = fix - along * radius;
    std::vector<glm::vec3> points{p0, outbound, base, fix, touchdown, touchdown + along * 2000.0f};
    for (glm::vec3& q : points)
        q.y = groundY_;
    path_ = AutopilotPath::through(points, radius, radius);
    touchdownAt_ = path_.nearest(touchdown, 0.0f, path_.length());
    return !path_.empty();
}

float AutopilotFlight::heightAt(float s) const {
    const float glide =
        std::max(0.0f, touchdownAt_ - s) * std::tan(glm::radians(tuning_.glideSlope));
    return std::min(tuning_.cruiseHeight, glide);
}

float AutopilotFlight::pursuitBank(const AutopilotVehicle& plane, float lookahead) const {
    const kits::FlightModel* fm = plane.plane();
    const eng::Rigidbody* rb = fm ? fm->rigidbody() : nullptr;
    glm::vec2 v = rb ? flat(rb->velocity()) : flat(plane.forward());
    const float speed = std::max(glm::length(v), 10.0f);
    if (glm::length(v) < 1.0f)
        v = flat(plane.forward());
    v = glm::normalize(v);
    const glm::vec2 goal = flat(path_.pointAt(s_ + lookahead));
    const glm::vec2 to = goal - flat(plane.position());
    const float eta = std::atan2(glm::dot(to, glm::vec2(v.y, -v.x)), glm::dot(to, v));
    // The lateral acceleration that puts the plane on the arc through the pursued point.
    const float lateral = 2.0f * speed * speed * std::sin(eta) / std::max(glm::length(to), 1.0f);
    return std::atan(lateral / kGravity);
}

float AutopilotFlight::groundSteer(const AutopilotVehicle& plane) const {
    const float speed = std::fabs(plane.speed());
    const float look = 40.0f + speed;
    const glm::vec2 f = flat(plane.forward());
    const glm::vec2 to = flat(path_.pointAt(s_ + look)) - flat(plane.position());
    const float alpha = std::atan2(glm::dot(to, glm::vec2(f.y, -f.x)), glm::dot(to, f));
    const float angle =
        std::atan(2.0f * kGroundWheelbase * std::sin(alpha) / std::max(glm::length(to), 1.0f));
    return std::clamp(angle / std::max(plane.steerLimit(), 0.01f), -1.0f, 1.0f);
}

AutopilotFlight::Stick AutopilotFlight::fly(const AutopilotVehicle& plane, float dt) {
    Stick stick;
    kits::FlightModel* fm = plane.plane();
    if (!fm || path_.empty())
        return stick;
    const glm::vec3 pos = plane.position();
    const float airspeed = fm->airspeed();
    const float height = pos.y - groundY_;
    s_ = path_.nearest(pos, s_ - 20.0f, s_ + 400.0f);

    // Where in the flight it is.
    airborneFor_ = fm->onGround() ? 0.0f : airborneFor_ + dt;
    switch (phase_) {
    case Phase::TakeOff:
        if (airborneFor_ > 1.5f && height > 10.0f)
            phase_ = Phase::Climb;
        break;
    case Phase::Climb:
        if (height > tuning_.cruiseHeight - 10.0f)
            phase_ = Phase::Circuit;
        [[fallthrough]];
    case Phase::Circuit:
        if (s_ > touchdownAt_ - tuning_.finalLength)
            phase_ = Phase::Approach;
        break;
    case Phase::Approach:
        if (height < tuning_.flareHeight)
            phase_ = Phase::Flare;
        break;
    case Phase::Flare:
        if (fm->onGround())
            phase_ = Phase::Rollout;
        break;
    case Phase::Rollout:
        if (airspeed < kStopped)
            phase_ = Phase::Stopped;
        break;
    case Phase::Stopped:
        break;
    }

    const bool wheels = fm->onGround() && (phase_ == Phase::TakeOff || phase_ == Phase::Rollout ||
                                           phase_ == Phase::Stopped);
    float roll = 0.0f;  // what the flight model is to take, -1..1
    float climb = 0.0f; // degrees of flight path asked for
    if (wheels) {
        roll = groundSteer(plane);
    } else {
        const float look = phase_ >= Phase::Approach ? kFinalLookahead : kAirLookahead;
        float bank = pursuitBank(plane, look);
        if (phase_ == Phase::Flare)
            bank *= 0.5f; // wings nearly level for the wheels
        roll = bank / glm::radians(std::max(fm->maxBankAngle, 1.0f));
    }

    const float target = heightAt(s_);
    const float slope =
        target < tuning_.cruiseHeight - 0.5f && s_ < touchdownAt_ ? -tuning_.glideSlope : 0.0f;
    switch (phase_) {
    case Phase::TakeOff:
        climb = airspeed > tuning_.rotateSpeed ? tuning_.climbAngle : 0.0f;
        throttle_ = 1.0f;
        break;
    case Phase::Climb:
        climb = std::clamp(kHeightGain * (tuning_.cruiseHeight - height), -kMaxDescent,
                           tuning_.climbAngle);
        throttle_ = airspeed > kClimbSpeed ? 0.8f : 1.0f;
        break;
    case Phase::Circuit:
    case Phase::Approach: {
        climb =
            std::clamp(slope + kHeightGain * (target - height), -kMaxDescent, tuning_.climbAngle);
        const float want = phase_ == Phase::Approach ? tuning_.approachSpeed : tuning_.circuitSpeed;
        // A slow trim that settles on the throttle the speed needs, and a quick answer to
        // what is off right now.
        throttle_ = std::clamp(throttle_ + 0.02f * (want - airspeed) * dt, 0.1f, 1.0f);
        stick.throttle = std::clamp(throttle_ + 0.05f * (want - airspeed), 0.05f, 1.0f);
        break;
    }
    case Phase::Flare: {
        const float k = std::clamp(height / tuning_.flareHeight, 0.0f, 1.0f);
        climb = -0.4f - (tuning_.glideSlope - 0.4f) * k;
        throttle_ = std::max(0.0f, throttle_ - 0.15f * dt);
        break;
    }
    case Phase::Rollout:
    case Phase::Stopped:
        // Closed: on the wheels that puts the spoilers up and the brakes on.
        throttle_ = 0.0f;
        break;
    }
    if (phase_ != Phase::Circuit && phase_ != Phase::Approach)
        stick.throttle = throttle_;

    stick.roll = rawFor(roll, fm->inputDeadZone, fm->rollInputGain);
    // The flight model climbs for a pull (pitch < 0), by maxClimbAngle at full stick.
    stick.pitch =
        rawFor(-climb / std::max(fm->maxClimbAngle, 1.0f), fm->inputDeadZone, fm->pitchInputGain);
    return stick;
}

} // namespace tools
