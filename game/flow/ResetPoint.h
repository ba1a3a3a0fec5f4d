// ResetPoint: where a reset puts a vehicle back on the road. From the point of the road graph
// nearest to the vehicle it walks back along the road, against the vehicle's heading, and
// offers places one after another, nearest first: each on the centre line's right-hand lane
// (or on the centre line of a ramp, its run-up, a deck or a dead-end bay: one lane wide),
// facing along the road the way the vehicle was going. At a junction the walk keeps to the
// road that runs straightest behind; at a dead end it stops. Nothing here looks at the world:
// whoever asks decides which places are clear.
#pragma once

#include "game/world/RoadGraph.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

struct ResetPose {
    glm::vec3 position{0.0f};            // on the graph's surface height, lane offset applied
    glm::vec3 heading{0.0f, 0.0f, 1.0f}; // unit, in the ground plane
    bool onLane = false;                 // moved off the centre line into the right-hand lane
};

class ResetPoint {
  public:
    // Places first `back` metres behind the vehicle's nearest road point, then every `step`
    // metres further back, at most `count` of them. Empty for a graph without edges or a
    // heading without a ground component (the caller keeps a last good one).
    static std::vector<ResetPose> behind(const RoadGraph& graph, const glm::vec3& position,
                                         const glm::vec3& heading, float back, float step,
                                         int count);
};

} // namespace game
