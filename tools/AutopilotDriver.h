// AutopilotDriver: the bot at the wheel of a car, truck or motorbike. It plans a way over the
// road graph from where the vehicle stands to the node nearest the parking volume (keeping to
// the right-hand lane, on the centre line for the last two legs so that ramps and bays are
// met square), ends it at the volume's centre, and then each frame steers by pure pursuit of
// a point ahead on that way and treads the pedals to the speed the way allows there, capped
// further where traffic has to be given way. At the end it brakes to a stop with the body in
// the volume and holds it there on the handbrake until told otherwise. Where its hands act
// late (a person's, setReaction), it weighs gaps in traffic with that reaction, looks
// further ahead, lines up longer and comes in slower, and treads whole pedals held for a
// while instead of a share of the frames.
#pragma once

#include "game/world/RoadGraph.h"
#include "tools/AutopilotKeys.h"
#include "tools/AutopilotPath.h"
#include "tools/AutopilotTarget.h"
#include "tools/AutopilotTraffic.h"
#include "tools/AutopilotVehicle.h"

#include <string>
#include <vector>

namespace tools {

class AutopilotDriver {
  public:
    enum class State { Driving, Yielding, Arriving, Holding, Reversing };

    // How hard a vehicle of this kind is driven.
    struct Tuning {
        float top = 13.0f;         // m/s on the straight
        float lateralAccel = 3.0f; // m/s^2 in the bends
        float decel = 2.0f;        // m/s^2 planned braking
        float approach = 4.0f;     // m/s on the last two legs (ramps, bays)
        float leftRadius = 10.0f;  // m, corners rounded
        float rightRadius = 6.5f;
        float lookMin = 4.0f;   // m, the pursuit point's distance
        float lookGain = 0.45f; // s: further out with speed
        float lookMax = 12.0f;
    };
    static Tuning tuningFor(const AutopilotVehicle& vehicle);

    // A way from the vehicle to the volume. False (and why) when the graph cannot get there.
    bool plan(const game::RoadGraph& graph, const AutopilotVehicle& vehicle,
              const AutopilotBox& target, std::string& why);
    // How late its hands act on what it decides, s; kept across plans.
    void setReaction(float seconds) { self_.reaction = seconds; }
    // This frame's controls.
    AutopilotControls drive(const AutopilotVehicle& vehicle, const AutopilotTraffic& traffic,
                            const AutopilotBox& target, float dt);

    State state() const { return state_; }
    const AutopilotPath& path() const { return path_; }
    // The graph nodes of the way, for the log.
    const std::vector<int>& route() const { return route_; }
    float progress() const { return s_; }
    float remaining() const { return end_ - s_; }

  private:
    float steerTowards(const AutopilotVehicle& vehicle, float lookahead) const;
    AutopilotControls pedals(float want, float speed) const;
    // Whole pedals held for a while, for hands that act late and cannot tread them.
    // `soon` is the speed expected by the time the hands have answered.
    AutopilotControls steadyPedals(float want, float speed, float soon);

    Tuning tuning_;
    float lastSpeed_ = 0.0f;
    float accel_ = 0.0f; // m/s^2 along the heading, smoothed
    bool onGas_ = false;
    AutopilotPath path_;
    std::vector<int> route_;
    AutopilotTraffic::Self self_;
    float s_ = 0.0f;
    float end_ = 0.0f; // where the rear axle is when the body's centre is at the volume's
    float stuckFor_ = 0.0f;
    float reverseFor_ = 0.0f;
    bool yielding_ = false;
    glm::vec3 heldAt_{0.0f};
    State state_ = State::Driving;
};

} // namespace tools
