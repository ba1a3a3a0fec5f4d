#include "tools/AutopilotDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tools {

namespace {

constexpr float kFinalDecel = 1.2f;        // m/s^2 over the last metres into the bay
constexpr float kYieldDecel = 2.5f;        // m/s^2 when stopping short for traffic
constexpr float kArrived = 0.4f;           // m short of the mark counts as there
constexpr float kStill = 0.35f;            // m/s: stopped
constexpr float kPedalBrakes = 0.5f;       // m/s: below it the brake pedal would reverse
constexpr float kDriftAllowed = 1.5f;      // m a held vehicle may be pushed before it re-parks
constexpr float kStuckAfter = 4.0f;        // s pressing on without moving
constexpr float kBlockedInside = 1.0f;     // s of it that, inside the volume, means "this is it"
constexpr float kReverseFor = 2.5f;        // s backing out of it
constexpr float kOffGraph = 3.0f;          // m from the nearest road: drive onto it first
constexpr float kBehindPenalty = 60.0f;    // m: turning round costs about this much
constexpr float kMoveOver = 15.0f;         // m to move from the lane to the centre line
constexpr float kSlowStretch = 25.0f;      // m at least driven at the approach speed
constexpr float kLineUpPerReaction = 5.0f; // m of straight before the bay per s of reaction
constexpr float kLookPerReaction = 1.5f;   // lookahead added, in reaction times of travel
constexpr float kLateApproach = 0.8f;      // share of the approach speed for late hands
constexpr float kAccelSmoothing = 0.2f;    // s over which the measured acceleration settles
// The pedals of hands that act late, m/s off the speed wanted: on the gas below it by the
// first, off it above it by the second, on the brake above it by the third (the fourth on
// the last metres, under the fifth, where the stop must be on the mark).
constexpr float kPressBand = 0.8f;
constexpr float kLiftBand = 0.2f;
constexpr float kBrakeBand = 1.2f;
constexpr float kFinalBrakeBand = 0.35f;
constexpr float kFinalSpeeds = 2.0f;

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}
float planar(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(flat(a) - flat(b));
}

} // namespace

AutopilotDriver::Tuning AutopilotDriver::tuningFor(const AutopilotVehicle& vehicle) {
    Tuning t;
    if (vehicle.kind() == AutopilotVehicle::Kind::Bike) {
        t.top = 12.0f;
        t.lateralAccel = 2.5f;
        t.approach = 3.5f;
        t.rightRadius = 6.0f;
        t.lookMin = 3.5f;
        t.lookMax = 11.0f;
    } else if (vehicle.isTruck()) {
        t.top = 10.5f;
        t.lateralAccel = 2.0f;
        t.decel = 1.6f;
        t.approach = 3.0f;
        t.leftRadius = 14.0f;
        t.rightRadius = 12.0f;
        t.lookMin = 5.0f;
        t.lookGain = 0.5f;
        t.lookMax = 13.0f;
    }
    return t;
}

bool AutopilotDriver::plan(const game::RoadGraph& graph, const AutopilotVehicle& vehicle,
                           const AutopilotBox& target, std::string& why) {
    const float reaction = self_.reaction;
    *this = AutopilotDriver{};
    self_.reaction = reaction;
    tuning_ = tuningFor(vehicle);
    if (self_.reaction > 0.0f)
        tuning_.approach *= kLateApproach;
    const glm::vec3 p = vehicle.position();
    const glm::vec3 f = vehicle.forward();
    const int goal = graph.nearestNode(target.centre);
    glm::vec3 onRoad{0.0f};
    game::RoadGraph::Edge edge;
    float along = 0.0f;
    if (goal < 0 || !graph.nearestOnEdges(p, onRoad, edge, along)) {
        why = "the road graph is empty";
        return false;
    }

    // Onto the road at the nearer end of the edge it stands on, unless that means turning.
    int start = -1;
    float best = std::numeric_limits<float>::max();
    for (int node : {edge.b, edge.a}) {
        const std::vector<int> r = graph.route(node, goal);
        if (r.empty())
            continue;
        const glm::vec3 at = graph.nodes[node];
        float cost = planar(p, at) + graph.length(r);
        if (planar(p, at) > 2.0f && glm::dot(flat(at - p), flat(f)) < 0.0f)
            cost += kBehindPenalty;
        if (cost < best) {
            best = cost;
            start = node;
            route_ = r;
        }
    }
    if (start < 0) {
        why = "no road leads from " + graph.names[edge.a] + " to " + graph.names[goal];
        return false;
    }

    std::vector<glm::vec3> points;
    std::vector<bool> onGraph; // each leg: a stretch of road (true) or a way onto it (false)
    if (planar(p, onRoad) > kOffGraph)
        points.push_back(p);
    if (planar(onRoad, graph.nodes[start]) > 1.0f)
        points.push_back(onRoad);
    for (int node : route_)
        points.push_back(graph.nodes[node]);
    points.back() = target.centre;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        onGraph.push_back(!(i == 0 && planar(p, onRoad) > kOffGraph));
    if (points.size() < 2) {
        // Already at the last node: straight from where it stands.
        points.insert(points.begin(), p);
        onGraph.assign(1, false);
    }

    // Meet the volume square: if the last leg comes in at an angle, line up short of it.
    const glm::vec3 tf = target.forward();
    if (points.size() >= 2) {
        const glm::vec3 last = points.back() - points[points.size() - 2];
        const float len = glm::length(flat(last));
        // Hands that act late need a longer straight to settle on the line.
        const float lineUp = 6.0f + vehicle.length() + kLineUpPerReaction * self_.reaction;
        if (len > 0.1f && std::fabs(glm::dot(flat(last) / len, flat(tf))) < 0.9f) {
            const float sign = glm::dot(flat(last), flat(tf)) >= 0.0f ? 1.0f : -1.0f;
            points.insert(points.end() - 1, target.centre - tf * (sign * lineUp));
            onGraph.push_back(false);
        }
    }
    // Keep right on the roads; ramps and bays are met on the centre line, so the last leg is
    // driven there and the one before moves over to it in its last few metres.
    if (points.size() >= 3) {
        const glm::vec3 a = points[points.size() - 3], b = points[points.size() - 2];
        const float len = planar(a, b);
        if (len > kMoveOver + 5.0f) {
            points.insert(points.end() - 2, b + (a - b) * (kMoveOver / len));
            onGraph.insert(onGraph.end() - 1, onGraph[onGraph.size() - 2]);
        }
    }
    std::vector<float> offsets(onGraph.size(), 0.0f);
    for (std::size_t i = 0; i + 2 < offsets.size(); ++i)
        offsets[i] = onGraph[i] ? graph.laneOffset : 0.0f;

    const float lastLeg = planar(points.back(), points[points.size() - 2]);
    path_ = AutopilotPath::through(AutopilotPath::keepRight(points, offsets), tuning_.leftRadius,
                                   tuning_.rightRadius, std::min(10.0f, lastLeg));
    AutopilotPath::Speeds speeds{tuning_.top, tuning_.lateralAccel, tuning_.decel, 0.0f};
    speeds.wheelbase = vehicle.wheelbase();
    vehicle.steerLock(speeds.lockAtRest, speeds.lockAtSpeed, speeds.lockFadeSpeed);
    path_.planSpeeds(speeds);
    const float slow = std::max(kSlowStretch, lastLeg + 5.0f);
    path_.capSpeeds(path_.length() - slow, path_.length(), tuning_.approach, tuning_.decel);

    const float rearZ = glm::dot(vehicle.rearAxle() - p, f);
    self_.half = {vehicle.bodyHalfSize().x, vehicle.bodyHalfSize().z};
    self_.centreAhead = vehicle.bodyCentre().z - rearZ;
    lastSpeed_ = vehicle.speed();
    end_ = path_.length() - self_.centreAhead;
    s_ = path_.nearest(vehicle.rearAxle(), 0.0f, 30.0f);
    return true;
}

float AutopilotDriver::steerTowards(const AutopilotVehicle& vehicle, float lookahead) const {
    const glm::vec3 rear = vehicle.rearAxle();
    const glm::vec2 f = flat(vehicle.forward());
    const glm::vec2 right(f.y, -f.x);
    const float at = s_ + lookahead;
    glm::vec3 goal = path_.pointAt(at);
    // Past the end the line goes on straight, so the last metres are driven square.
    if (at > path_.length())
        goal += path_.directionAt(path_.length()) * (at - path_.length());
    const glm::vec2 d = flat(goal) - flat(rear);
    const float distance = std::max(glm::length(d), 1.0f);
    const float alpha = std::atan2(glm::dot(d, right), glm::dot(d, f));
    const float curvature = 2.0f * std::sin(alpha) / distance;
    const float angle = std::atan(curvature * vehicle.wheelbase());
    const float limit = std::max(vehicle.steerLimit(), 0.01f);
    return std::clamp(angle / limit, -1.0f, 1.0f);
}

AutopilotControls AutopilotDriver::pedals(float want, float speed) const {
    AutopilotControls c;
    if (want < 0.05f && speed < kPedalBrakes)
        return c; // let go: below a walking pace the vehicle parks itself
    const float error = want - speed;
    if (error > 0.25f)
        c.throttle = std::clamp(0.35f + 0.5f * error, 0.0f, 1.0f);
    else if (error < -0.35f && speed > kPedalBrakes)
        c.brake = std::clamp(0.25f + 0.4f * -error, 0.0f, 1.0f);
    return c;
}

AutopilotControls AutopilotDriver::steadyPedals(float want, float speed, float soon) {
    AutopilotControls c;
    const float error = want - speed;
    if (want < 0.05f && std::min(speed, soon) < kPedalBrakes) {
        onGas_ = false;
        return c;
    }
    // Off the gas for the speed it will have gathered by the time the foot comes up.
    if (onGas_ ? want - soon > -kLiftBand : error > kPressBand) {
        onGas_ = true;
        c.throttle = 1.0f;
        return c;
    }
    onGas_ = false;
    // Well over the speed on the way, or at all over it in the last metres.
    const float band = want < kFinalSpeeds ? kFinalBrakeBand : kBrakeBand;
    // Off the brake before the stop, or it would reverse by the time the foot comes up.
    if (error < -band && soon > kPedalBrakes)
        c.brake = 1.0f;
    return c;
}

AutopilotControls AutopilotDriver::drive(const AutopilotVehicle& vehicle,
                                         const AutopilotTraffic& traffic,
                                         const AutopilotBox& target, float dt) {
    AutopilotControls c;
    if (path_.empty())
        return c;
    const float v = vehicle.speed();
    const glm::vec3 p = vehicle.position();
    s_ = path_.nearest(vehicle.rearAxle(), s_ - 2.0f, s_ + 20.0f);
    const float left = end_ - s_;
    const glm::vec3 body = p + vehicle.forward() * vehicle.bodyCentre().z;
    const bool inside = target.containsFromAbove(body, 0.2f);

    if (state_ == State::Holding) {
        if (planar(p, heldAt_) < kDriftAllowed) {
            c.handbrake = true;
            return c;
        }
        state_ = State::Arriving;
    }
    // At the mark but beside the volume (it came in wide): back out along the way and come
    // in again, rather than wait where the bar never fills.
    if (left < kArrived && !inside && std::fabs(v) < kStill && state_ != State::Reversing) {
        state_ = State::Reversing;
        reverseFor_ = kReverseFor;
    }
    // There, or in the volume and either close or up against something (a step in a
    // cargo hold): stop and hold rather than push on or back out of it.
    const bool blocked = stuckFor_ > kBlockedInside;
    if (state_ != State::Reversing && inside && (left < 1.5f || blocked) && std::fabs(v) < kStill) {
        state_ = State::Holding;
        heldAt_ = p;
        c.handbrake = true;
        return c;
    }

    if (state_ == State::Reversing) {
        reverseFor_ -= dt;
        if (reverseFor_ > 0.0f) {
            c.steer = -steerTowards(vehicle, tuning_.lookMin);
            c.brake = 1.0f; // stopped, the brake pedal drives it backwards
            return c;
        }
        state_ = State::Driving;
        stuckFor_ = 0.0f;
    }

    // A driver who answers late looks further ahead, by the way covered meanwhile, or the
    // corrections come too late and the vehicle weaves.
    const float look = std::clamp(tuning_.lookMin + tuning_.lookGain * std::fabs(v),
                                  tuning_.lookMin, tuning_.lookMax) +
                       kLookPerReaction * self_.reaction * std::fabs(v);
    c.steer = steerTowards(vehicle, look);
    float want = std::min(path_.speedAt(s_), std::sqrt(2.0f * kFinalDecel * std::max(0.0f, left)));
    if (left < kArrived)
        want = 0.0f;

    const AutopilotTraffic::Decision d = traffic.assess(path_, s_, v, self_, yielding_);
    yielding_ = d.yield;
    if (d.yield) {
        const float room = d.stopAt - s_;
        want = std::min(want, room < 0.5f ? 0.0f : std::sqrt(2.0f * kYieldDecel * room));
    }
    state_ = d.yield ? State::Yielding : (left < 20.0f ? State::Arriving : State::Driving);

    // Hands that act late let go of the brake for the speed the vehicle will have by then.
    if (dt > 0.0f) {
        const float k = std::min(1.0f, dt / kAccelSmoothing);
        accel_ += ((v - lastSpeed_) / dt - accel_) * k;
    }
    lastSpeed_ = v;
    const AutopilotControls feet =
        self_.reaction > 0.0f ? steadyPedals(want, v, v + accel_ * self_.reaction) : pedals(want, v);
    c.throttle = feet.throttle;
    c.brake = feet.brake;

    // Pressing on without getting anywhere: something is in the way; back off and retry.
    if (want > 1.0f && c.throttle > 0.0f && std::fabs(v) < 0.2f)
        stuckFor_ += dt;
    else
        stuckFor_ = std::max(0.0f, stuckFor_ - dt);
    if (stuckFor_ > kStuckAfter) {
        state_ = State::Reversing;
        reverseFor_ = kReverseFor;
    }
    return c;
}

} // namespace tools
