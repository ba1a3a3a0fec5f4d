// AutopilotTraffic: giving way. The airport's traffic (objects tagged "Traffic" that drive
// round their loops on a waypoint follower) never stops and never swerves, so the bot can
// tell where every vehicle will be for the next few seconds by walking its loop at its
// speed, exactly as the follower will. Against that it tries its own way ahead: if driving
// on (briskly or gently) would bring its body within a safety margin of a traffic vehicle's
// hit box at the same moment, it stops short of the first place where the two could meet and
// waits until the way is clear. Where it already stands in a vehicle's way it does not stop
// there but drives on out of it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/WaypointFollower.h"
#include "tools/AutopilotPath.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {
class Engine;
} // namespace eng

namespace tools {

// A box seen from above: centre, unit heading and half size (x across, y along).
struct AutopilotFootprint {
    glm::vec2 centre{0.0f};
    glm::vec2 heading{0.0f, 1.0f};
    glm::vec2 half{1.0f, 2.0f};

    // The two boxes come closer than margin (each grown by margin / 2).
    bool near(const AutopilotFootprint& other, float margin) const;
};

class AutopilotTraffic {
  public:
    static constexpr float kStep = 0.1f;    // s between predicted positions
    static constexpr float kHorizon = 7.0f; // s looked ahead

    // The shape of the bot's own vehicle along its path: its body box, and where the body's
    // centre is ahead of the point that follows the path (the rear axle).
    struct Self {
        glm::vec2 half{0.9f, 2.1f};
        float centreAhead = 1.3f;
        float accelBrisk = 2.5f;
        float accelGentle = 1.0f;
        // s before it answers at all: a driver who acts late keeps going as it is for that
        // long, so it needs the gap to be that much wider.
        float reaction = 0.0f;
    };
    struct Decision {
        bool yield = false;
        float stopAt = 0.0f; // arc length on the path to stay behind
        int blocker = -1;    // which mover
    };

    // Finds the traffic in the engine's scene; cheap to call every frame (it looks again
    // only every `rescanSeconds` of game time).
    void refresh(eng::Engine& engine, float rescanSeconds = 1.0f);
    void clear();
    std::size_t count() const { return movers_.size(); }

    // Where mover i's hit box is t seconds from now (0 = now), at steps of kStep.
    std::vector<AutopilotFootprint> predict(std::size_t i) const;

    // Whether to give way, for a vehicle at arc length s of path, moving at speed, that
    // would otherwise keep to the path's speeds. `wasYielding` widens the margin, so that a
    // wait does not end on the very edge of a gap.
    Decision assess(const AutopilotPath& path, float s, float speed, const Self& self,
                    bool wasYielding) const;

    // For tests: a mover made by hand.
    void add(eng::GameObject& object);

  private:
    // A follower's waypoints from above, as they stood when last read. A waypoint's world
    // position is a walk up its chain of parents; while every link of that chain is the same
    // transform with the same version (a new parent or new local values bump it), the walk
    // gives what it gave before. The tree's own version would not do: the traffic driving
    // round the waypoints often hangs in the same tree.
    struct Loop {
        std::vector<glm::vec2> points;
        std::vector<eng::Ref<eng::GameObject>> from; // one per waypoint, including gone ones
        std::vector<bool> wasLive;                   // which of them were there then
        std::vector<const eng::Transform*> links;    // each live waypoint's chain up to its root
        std::vector<unsigned long long> versions;    // of each link
        bool known = false;
    };
    struct Mover {
        eng::Ref<eng::GameObject> object;
        eng::Ref<eng::WaypointFollower> follower;
        glm::vec2 half{1.0f, 2.0f};
        glm::vec2 centre{0.0f}; // the hit box's centre in the object's frame, from above
        mutable Loop waypoints;
    };
    // The waypoints of m's follower from above, read again only where something changed.
    static const std::vector<glm::vec2>& waypointsOf(const Mover& m,
                                                     const eng::WaypointFollower& f);

    // The bot's own way ahead, driving on at one acceleration, made as far as it is asked
    // for: every vehicle it is weighed against sees the same one.
    struct Drive {
        const AutopilotPath* path;
        const Self* self;
        float accel;
        float s;                            // where the next footprint stands
        float speed;                        // the speed on the way there
        std::vector<AutopilotFootprint> at; // one per kStep from now
        const AutopilotFootprint& step(std::size_t k);
    };

    static AutopilotFootprint selfAt(const AutopilotPath& path, float s, const Self& self);
    // selfAt from the path's points around s.
    static AutopilotFootprint selfAt(const AutopilotPath& path, const AutopilotPath::Around& near,
                                     float s, const Self& self);
    static bool conflicts(Drive& drive, const std::vector<AutopilotFootprint>& future,
                          float margin);

    std::vector<Mover> movers_;
    double nextScan_ = -1.0;
    const eng::Engine* scannedIn_ = nullptr;
};

} // namespace tools
