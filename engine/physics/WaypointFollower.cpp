#include "engine/physics/WaypointFollower.h"

#include "engine/core/Engine.h"
#include "engine/physics/MoverSupport.h"

namespace eng {

void WaypointFollower::describe(Describe<WaypointFollower>& d) {
    d.field("waypoints", &WaypointFollower::waypoints)
        .field("points", &WaypointFollower::points)
        .field("speed", &WaypointFollower::speed, Range{0.0, 1e4})
        .field("loop", &WaypointFollower::loop);
}

void WaypointFollower::restart() {
    target_ = 0;
    reached_ = 0;
    finished_ = false;
}

int WaypointFollower::count() const {
    return waypoints.empty() ? points.count() : waypoints.count();
}

bool WaypointFollower::pointAt(int index, glm::vec3& out) {
    if (waypoints.empty()) {
        out = points[index];
        return true;
    }
    GameObject* w = waypoints[index].get();
    if (!w) {
        // A hole in the path is a scene mistake: say it once and drive past it.
        if (!warnedEmpty_)
            log().warning("WaypointFollower on '" + gameObject().path() + "': waypoint " +
                          std::to_string(index) + " is empty; skipping it");
        warnedEmpty_ = true;
        return false;
    }
    out = w->transform().position();
    return true;
}

void WaypointFollower::fixedUpdate() {
    const int n = count();
    if (n == 0 || finished_)
        return;
    if (target_ >= n)
        target_ = 0;
    glm::vec3 pos = transform().position();
    glm::quat rot = transform().rotation();
    glm::vec3 heading(0.0f);
    float budget = speed * time().deltaTime();
    // Each point may be reached at most twice a step: points on top of each other cannot spin.
    for (int guard = 0; guard < 2 * n + 1 && budget > 0.0f; ++guard) {
        glm::vec3 p;
        bool ok = pointAt(target_, p);
        glm::vec3 to = p - pos;
        float d = glm::length(to);
        if (ok && d > budget) {
            heading = to;
            pos += to * (budget / d);
            budget = 0.0f;
            break;
        }
        if (ok) {
            if (d > 0.0f)
                heading = to;
            pos = p;
            budget -= d;
            // Back at the first point after going round: a lap.
            if (target_ == 0 && reached_ > 0)
                ++laps_;
            ++reached_;
        }
        if (++target_ >= n) {
            if (!loop) {
                target_ = n - 1;
                finished_ = true;
                break;
            }
            target_ = 0;
        }
    }
    physics::detail::placeObject(gameObject(), pos, physics::detail::facing(heading, rot));
}

} // namespace eng
