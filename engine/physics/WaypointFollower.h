// WaypointFollower: drives its object round a loop of points at "speed" m/s, facing along
// the path: traffic. The points are the objects in "waypoints" (read live, so a waypoint may
// move) or, when that list is empty, the world positions in "points". It heads for the first
// point from wherever it stands, and after the last goes back to the first ("loop") or stops.
// On an object with a kinematic Rigidbody it moves the body, so triggers and colliders on it
// go along; otherwise it sets the Transform. It moves in fixed steps, with the physics.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Registry.h"

#include <glm/glm.hpp>

namespace eng {

class WaypointFollower final : public Component {
  public:
    List<Ref<GameObject>> waypoints;
    List<glm::vec3> points;
    float speed = 10.0f;
    bool loop = true;

    static void describe(Describe<WaypointFollower>& d);
    void fixedUpdate() override;

    int targetIndex() const { return target_; }
    // Times it has come back to the first point after going round.
    int laps() const { return laps_; }
    bool finished() const { return finished_; }
    // Sends it towards the first point again.
    void restart();

  private:
    int count() const;
    bool pointAt(int index, glm::vec3& out);

    int target_ = 0;
    int reached_ = 0;
    int laps_ = 0;
    bool finished_ = false;
    bool warnedEmpty_ = false;
};

} // namespace eng
