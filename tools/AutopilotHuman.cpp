#include "tools/AutopilotHuman.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

constexpr double kEpsilon = 1e-6;
// How much nearer another steering key must bring the wheel before the hand moves to it, so
// that two nearly equal choices do not make it fidget.
constexpr float kSteerHysteresis = 0.05f;
// Less braking than this asked for is a lift off the gas: a person does not stab the brake
// for every bit of speed too many.
constexpr float kFirmBrake = 0.6f;

} // namespace

void AutopilotHuman::reset() {
    roadSeen_.clear();
    phoneSeen_.clear();
    held_ = AutopilotPress{};
    seenSteer_ = 0.0f;
    steerHand_ = Hand{};
    pedalHand_ = Hand{};
    phone_.reset();
    phoneAt_ = 0.0;
}

template <class T> std::optional<T> AutopilotHuman::recall(std::deque<Seen<T>>& seen, double when) {
    while (seen.size() >= 2 && seen[1].at <= when + kEpsilon)
        seen.pop_front();
    if (seen.empty() || seen.front().at > when + kEpsilon)
        return std::nullopt;
    return seen.front().what;
}

int AutopilotHuman::chooseSteer(const AutopilotControls& decided, float axis) const {
    // The key whose hold, for as long as the hand must hold it, brings the wheel nearest to
    // the steering asked for.
    const float want = std::clamp(decided.steer, -1.0f, 1.0f);
    const float hold = 1.0f / static_cast<float>(std::max(1, limits_.changesPerSecond));
    int best = held_.steer;
    float bestMiss = std::fabs(AutopilotKeys::nextAxis(axis, best, hold) - want);
    for (int option : {0, 1, -1}) {
        const float miss = std::fabs(AutopilotKeys::nextAxis(axis, option, hold) - want);
        if (miss + kSteerHysteresis < bestMiss) {
            best = option;
            bestMiss = miss;
        }
    }
    return best;
}

AutopilotPress::Pedal AutopilotHuman::choosePedal(const AutopilotControls& decided) {
    using Pedal = AutopilotPress::Pedal;
    if (decided.handbrake)
        return Pedal::Handbrake;
    if (decided.brake >= kFirmBrake)
        return Pedal::Brake;
    if (decided.throttle > 0.0f)
        return Pedal::Gas;
    return Pedal::None;
}

bool AutopilotHuman::mayChange(double now, double since) const {
    return now - since + kEpsilon >= limits_.minHold;
}

int AutopilotHuman::Hand::changesIn(double now) const {
    return static_cast<int>(
        std::count_if(changes.begin(), changes.end(), [&](double t) { return t > now - 1.0; }));
}

int AutopilotHuman::changesInLastSecond(double now) const {
    return std::max(steerHand_.changesIn(now), pedalHand_.changesIn(now));
}

template <class K>
K AutopilotHuman::move(Hand& hand, double now, K holding, K wanted, K none) const {
    while (!hand.changes.empty() && hand.changes.front() <= now - 1.0 + kEpsilon)
        hand.changes.pop_front();
    if (wanted == holding || !mayChange(now, hand.since))
        return holding;
    // A press is begun only with room in this second to let it go again; without that room
    // the hand may still let go of what it holds.
    const int room = limits_.changesPerSecond - static_cast<int>(hand.changes.size());
    K next = wanted;
    if (next != none && room < 2)
        next = none;
    if (next == holding || room < 1)
        return holding;
    hand.since = now;
    hand.changes.push_back(now);
    return next;
}

AutopilotPress AutopilotHuman::road(double now, const AutopilotControls& decided, float steerAxis,
                                    bool steerKeys) {
    roadSeen_.push_back({now, decided});
    const std::optional<AutopilotControls> seen = recall(roadSeen_, now - limits_.perception);
    if (!seen)
        return held_;
    seenSteer_ = seen->steer;
    const int steer = steerKeys ? chooseSteer(*seen, steerAxis) : 0;
    held_.steer = move(steerHand_, now, held_.steer, steer, 0);
    held_.pedal =
        move(pedalHand_, now, held_.pedal, choosePedal(*seen), AutopilotPress::Pedal::None);
    return held_;
}

AutopilotHuman::Phone AutopilotHuman::phone(double now, const Phone& decided, const Phone& resting,
                                            float throttleRange) {
    if (!phone_) {
        phone_ = resting;
        phoneAt_ = now;
    }
    const float dt = static_cast<float>(std::max(0.0, now - phoneAt_));
    phoneAt_ = now;
    phoneSeen_.push_back({now, decided});
    const std::optional<Phone> seen = recall(phoneSeen_, now - limits_.perception);
    if (!seen)
        return *phone_;

    // Turn the phone towards the tilt asked for along the shortest way, at the wrist's pace.
    const glm::vec3 from = phone_->tilt, to = seen->tilt;
    const float fromLength = glm::length(from), toLength = glm::length(to);
    if (fromLength > 1e-4f && toLength > 1e-4f) {
        const glm::vec3 a = from / fromLength, b = to / toLength;
        const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
        const float step = glm::radians(limits_.tiltRate) * dt;
        if (angle > step && std::sin(angle) > 1e-4f) {
            const float t = step / angle;
            const glm::vec3 dir =
                (std::sin((1.0f - t) * angle) * a + std::sin(t * angle) * b) / std::sin(angle);
            phone_->tilt = dir * (fromLength + (toLength - fromLength) * t);
        } else {
            phone_->tilt = to;
        }
    } else {
        phone_->tilt = to;
    }

    const float slide = limits_.throttleRate * std::max(throttleRange, 0.0f) * dt;
    phone_->throttle += std::clamp(seen->throttle - phone_->throttle, -slide, slide);
    return *phone_;
}

} // namespace tools
