#include "game/flow/ResetPoint.h"

#include <cmath>
#include <utility>

namespace game {

namespace {

constexpr float kLevelTolerance = 0.05f;  // m: a node higher than this is on a ramp or deck
constexpr float kStraightestTurn = -0.2f; // cosine: behind a junction, no turning back on itself

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}

float planar(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(flat(a - b));
}

// One lane wide: ramps and decks (off the ground), the run-up to a ramp, which lines up with
// it, and the spurs into bays and docks.
bool singleLane(const RoadGraph& g, int a, int b) {
    const auto raised = [&](int n) { return std::fabs(g.nodes[n].y) > kLevelTolerance; };
    const auto narrow = [&](int n) {
        if (raised(n) || g.neighbours[n].size() < 2)
            return true;
        for (int m : g.neighbours[n])
            if (raised(m))
                return true;
        return false;
    };
    return narrow(a) || narrow(b);
}

// The node behind `from` whose road runs on most nearly in the direction of travel (towards
// `ahead`), or -1 at a dead end.
int straightestBehind(const RoadGraph& g, int from, int ahead) {
    const glm::vec2 travel = flat(g.nodes[ahead] - g.nodes[from]);
    const float travelLength = glm::length(travel);
    int best = -1;
    float bestCosine = kStraightestTurn;
    for (int n : g.neighbours[from]) {
        if (n == ahead)
            continue;
        const glm::vec2 leg = flat(g.nodes[from] - g.nodes[n]);
        const float legLength = glm::length(leg);
        if (legLength < 1e-3f || travelLength < 1e-3f)
            continue;
        const float cosine = glm::dot(leg, travel) / (legLength * travelLength);
        if (cosine > bestCosine) {
            bestCosine = cosine;
            best = n;
        }
    }
    return best;
}

} // namespace

std::vector<ResetPose> ResetPoint::behind(const RoadGraph& graph, const glm::vec3& position,
                                          const glm::vec3& heading, float back, float step,
                                          int count) {
    std::vector<ResetPose> out;
    glm::vec2 h = flat(heading);
    if (count <= 0 || glm::length(h) < 1e-3f)
        return out;
    h = glm::normalize(h);
    glm::vec3 at{0.0f};
    RoadGraph::Edge edge;
    float along = 0.0f;
    if (!graph.nearestOnEdges(position, at, edge, along))
        return out;

    // The walk goes from `ahead` (where the vehicle was driving to) back towards `from`.
    int ahead = edge.b, from = edge.a;
    if (glm::dot(flat(graph.nodes[edge.b] - graph.nodes[edge.a]), h) < 0.0f)
        std::swap(ahead, from);
    glm::vec3 cur = at;
    float want = back;
    for (int i = 0; i < count; ++i) {
        bool deadEnd = false;
        for (float left = want;;) {
            const glm::vec3 target = graph.nodes[from];
            const float d = planar(cur, target);
            if (d > left) {
                cur += (target - cur) * (left / d);
                break;
            }
            left -= d;
            cur = target;
            const int next = straightestBehind(graph, from, ahead);
            if (next < 0) {
                deadEnd = true;
                break;
            }
            ahead = from;
            from = next;
        }
        ResetPose pose;
        glm::vec2 road = flat(graph.nodes[ahead] - graph.nodes[from]);
        road = glm::length(road) > 1e-3f ? glm::normalize(road) : h;
        pose.heading = glm::vec3(road.x, 0.0f, road.y);
        pose.onLane = !singleLane(graph, from, ahead);
        // Facing north (+z) the right hand is east (+x): right = up x heading.
        const glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), pose.heading);
        pose.position = cur + (pose.onLane ? right * graph.laneOffset : glm::vec3(0.0f));
        out.push_back(pose);
        if (deadEnd)
            break;
        want = step;
    }
    return out;
}

} // namespace game
