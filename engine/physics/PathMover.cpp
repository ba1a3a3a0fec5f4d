/*
 * Walks an object along its points by spending a distance budget, speed times step time, on each
 * fixed step. One step may pass several points, and segment_ names the point being approached. The
 * speed is settled before the walk, and the final pose is placed once after it.
 */
#include "engine/physics/PathMover.h"

#include "engine/core/Engine.h"
#include "engine/physics/MoverSupport.h"

#include <algorithm>

namespace eng {

void PathMover::describe(Describe<PathMover>& d) {
    d.field("points", &PathMover::points)
        .field("speeds", &PathMover::speeds)
        .field("acceleration", &PathMover::acceleration, Range{0.0, 1e4})
        .field("destroyAtEnd", &PathMover::destroyAtEnd);
}

float PathMover::targetSpeed(int segment) const {
    if (speeds.empty())
        return 0.0f;
    // Negative speeds count as 0, and a speed of 0 holds the object on its segment.
    return std::max(0.0f, speeds[std::min(segment, speeds.count() - 1)]);
}

void PathMover::fixedUpdate() {
    if (finished_)
        return;
    // Reached when there are no points to begin with.
    if (segment_ >= points.count()) {
        finished_ = true;
        if (destroyAtEnd)
            engine().destroy(&gameObject());
        return;
    }
    const float dt = time().deltaTime();
    const float want = targetSpeed(segment_);
    // The first step takes the full segment speed even with acceleration set.
    if (!started_ || acceleration <= 0.0f) {
        speed_ = want;
    } else {
        float step = acceleration * dt;
        speed_ = speed_ < want ? std::min(want, speed_ + step) : std::max(want, speed_ - step);
    }
    started_ = true;

    glm::vec3 pos = transform().position();
    glm::quat rot = transform().rotation();
    glm::vec3 heading(0.0f);
    float budget = speed_ * dt;
    while (budget > 0.0f && segment_ < points.count()) {
        glm::vec3 to = points[segment_] - pos;
        float d = glm::length(to);
        if (d > budget) {
            heading = to;
            pos += to * (budget / d);
            break;
        }
        // A point repeated in place has no direction, so the last real heading is kept.
        if (d > 0.0f)
            heading = to;
        pos = points[segment_];
        budget -= d;
        ++segment_;
        // The next segment's speed applies from its first metre; with acceleration, it is
        // approached from the next step on.
        if (acceleration <= 0.0f && segment_ < points.count()) {
            float next = targetSpeed(segment_);
            // Rescales the leftover so the remaining time is kept: 0.5 m left at 10 m/s is 0.05 s,
            // which at 20 m/s becomes 1 m.
            budget = speed_ > 0.0f ? budget * next / speed_ : 0.0f;
            speed_ = next;
        }
    }
    physics::detail::placeObject(gameObject(), pos, physics::detail::facing(heading, rot));
    if (segment_ >= points.count()) {
        finished_ = true;
        if (destroyAtEnd)
            engine().destroy(&gameObject());
    }
}

} // namespace eng
