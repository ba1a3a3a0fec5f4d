// PathMover: moves its object once along "points" (world positions), facing along the way:
// a plane that taxis, runs up and climbs out. Segment i leads to points[i] (the first from
// where the object stands) at speeds[i] m/s; a short "speeds" list repeats its last value.
// With "acceleration" > 0 the speed changes towards each segment's value at that many m/s²
// instead of jumping. At the last point it stops, and with "destroyAtEnd" the object is
// destroyed. A kinematic Rigidbody on the object is moved as a body (see WaypointFollower).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Registry.h"

#include <glm/glm.hpp>

namespace eng {

class PathMover final : public Component {
  public:
    List<glm::vec3> points;
    List<float> speeds;
    float acceleration = 0.0f;
    bool destroyAtEnd = false;

    static void describe(Describe<PathMover>& d);
    void fixedUpdate() override;

    int segment() const { return segment_; }
    float currentSpeed() const { return speed_; }
    bool finished() const { return finished_; }

  private:
    float targetSpeed(int segment) const;

    int segment_ = 0;
    float speed_ = 0.0f;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace eng
