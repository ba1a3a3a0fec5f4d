// AutopilotHuman: the bot held to what a person's eyes and hands can do. It sits between the
// bot's decisions and its hands, and is not a second bot: it decides nothing of the way.
// - Eyes: every decision is acted on a perception delay later, so the hands always do what
//   the world looked like that long ago asked for. Until the first delay has passed the
//   hands stay as they were.
// - Hands on the road: one hand steers (left, right or neither) and the other works the
//   pedals (gas, brake, the handbrake or none), so never two keys of one hand at once. What
//   a hand holds stays as it is for at least a minimum hold after it changed, and each hand
//   changes what it holds at most `changesPerSecond` times in any second (going straight
//   from one of its keys to another is one change); a press is only begun when there is
//   room left in that second to let it go again.
// - Hands on the phone (the plane): the tilt turns no faster than a wrist turns a phone, and
//   the throttle slides no faster than a thumb slides it.
// Deterministic: it reads only the game time it is given.
#pragma once

#include "tools/AutopilotKeys.h"

#include <glm/glm.hpp>

#include <deque>
#include <optional>

namespace tools {

class AutopilotHuman {
  public:
    struct Limits {
        float perception = 0.25f; // s from seeing to acting
        float minHold = 0.15f;    // s a key stays as it was changed
        int changesPerSecond = 4;
        float tiltRate = 90.0f;    // degrees a second the phone turns
        float throttleRate = 2.0f; // slider ranges a second
    };

    struct Phone {
        glm::vec3 tilt{0.0f, -1.0f, 0.0f}; // gravity, as the tilt input reads it
        float throttle = 0.0f;             // the slider's value
    };

    AutopilotHuman() = default;
    explicit AutopilotHuman(Limits limits) : limits_(limits) {}

    // Forgets what it saw; the hands let go (the caller releases what they held).
    void reset();

    // The keys to hold this frame, from what was decided at game time `now` and where the
    // steering stands (`steerAxis`, -1..1) as the hand feels it. With `steerKeys` false the
    // steering hand is on a wheel instead (see seenSteer) and holds no key.
    AutopilotPress road(double now, const AutopilotControls& decided, float steerAxis,
                        bool steerKeys = true);
    // The steering of the decision the hands act on now (0 before the first).
    float seenSteer() const { return seenSteer_; }

    // The phone this frame, from what was decided at `now`: `resting` is how the hands hold it
    // before they have seen anything; `throttleRange` is the slider's max - min.
    Phone phone(double now, const Phone& decided, const Phone& resting, float throttleRange);

    const Limits& limits() const { return limits_; }
    // How long after a decision its hands have surely answered it: seeing it, then a hold.
    float reaction() const { return limits_.perception + limits_.minHold; }
    // The most changes of one hand's keys in the second up to `now` (for tests).
    int changesInLastSecond(double now) const;

  private:
    template <class T> struct Seen {
        double at;
        T what;
    };
    template <class T> static std::optional<T> recall(std::deque<Seen<T>>& seen, double when);

    int chooseSteer(const AutopilotControls& decided, float axis) const;
    static AutopilotPress::Pedal choosePedal(const AutopilotControls& decided);
    bool mayChange(double now, double since) const;

    Limits limits_;
    std::deque<Seen<AutopilotControls>> roadSeen_;
    std::deque<Seen<Phone>> phoneSeen_;
    AutopilotPress held_;
    float seenSteer_ = 0.0f;
    // One hand's pace: when it last changed a key, and its changes of the last second.
    struct Hand {
        double since = -1e9;
        std::deque<double> changes;
        int changesIn(double now) const;
    };
    // What the hand holds after this frame, moving from `holding` towards `wanted`.
    template <class K> K move(Hand& hand, double now, K holding, K wanted, K none) const;
    Hand steerHand_;
    Hand pedalHand_;
    std::optional<Phone> phone_;
    double phoneAt_ = 0.0;
};

} // namespace tools
