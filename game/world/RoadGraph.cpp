/*
 * Loads a road network from JSON and answers position and route queries on it. parse fills names,
 * nodes and neighbours as parallel arrays, so one index means the same node in all three.
 * adoptScene changes positions only and therefore has to run after a parse; edges and indices stay
 * put. Distances are measured in the x-z plane, so height never affects which edge, node or route
 * is chosen.
 */
#include "game/world/RoadGraph.h"

#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <queue>

namespace game {

namespace {

constexpr float kTurnCost = 8.0f;       // m a turn at a junction is worth
constexpr float kStraightCosine = 0.9f; // within about 25 degrees is going straight on

float planar(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// "N2" before "N10": digits compare as numbers, everything else as text.
bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])))
                ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])))
                ++ej;
            // A longer run of digits is the larger number, and runs of equal length compare
            // correctly as text: "2" comes before "10" by length, "10" before "12" by character.
            // Leading zeros count towards the length, so "2" comes before "02".
            const std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (na != nb)
                return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name has run out: the one with less left comes first, so "N1" precedes "N1a", and equal
    // names give false, as std::sort requires.
    return a.size() - i < b.size() - j;
}

// Depth first, with the root itself included; the first match wins when names repeat.
eng::GameObject* findByName(eng::GameObject& root, const std::string& name) {
    if (root.name() == name)
        return &root;
    for (eng::Transform* child : root.transform().children())
        if (eng::GameObject* found = findByName(child->gameObject(), name))
            return found;
    return nullptr;
}

} // namespace

int RoadGraph::index(const std::string& name) const {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Links both ways and ignores self-loops and repeats, so neighbours stays symmetric and free of
// duplicates. nearestOnEdges relies on that symmetry. neighbours must already have one list per
// node.
void RoadGraph::addEdge(int a, int b) {
    if (a == b)
        return;
    auto link = [this](int from, int to) {
        auto& list = neighbours[from];
        if (std::find(list.begin(), list.end(), to) == list.end())
            list.push_back(to);
    };
    link(a, b);
    link(b, a);
}

// The previous graph is dropped before anything is checked, so a false return does not bring it
// back; only what was read up to the error is held.
bool RoadGraph::parse(const nlohmann::json& doc, std::string& why) {
    *this = RoadGraph{};
    if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_object()) {
        why = "the road graph has no \"nodes\" object";
        return false;
    }
    for (auto it = doc["nodes"].begin(); it != doc["nodes"].end(); ++it)
        names.push_back(it.key());
    // Sorted before positions are read, so that names[i] and nodes[i] belong together. The order
    // also fixes the indices, which settle ties in the searches below.
    std::sort(names.begin(), names.end(), naturalLess);
    for (const std::string& name : names) {
        const nlohmann::json& p = doc["nodes"][name];
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() ||
            !p[2].is_number()) {
            why = "road graph node " + name + " is not [x, y, z]";
            return false;
        }
        nodes.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    // Every node gets a list, even one without edges, because addEdge and the searches index
    // neighbours directly.
    neighbours.assign(nodes.size(), {});
    if (doc.contains("edges")) {
        if (!doc["edges"].is_array()) {
            why = "the road graph's \"edges\" is not a list";
            return false;
        }
        for (const nlohmann::json& e : doc["edges"]) {
            if (!e.is_array() || e.size() != 2 || !e[0].is_string() || !e[1].is_string()) {
                why = "a road graph edge is not a pair of node names";
                return false;
            }
            const int a = index(e[0].get<std::string>()), b = index(e[1].get<std::string>());
            if (a < 0 || b < 0) {
                why = "a road graph edge names an unknown node: " + e.dump();
                return false;
            }
            addEdge(a, b);
        }
    }
    // Optional: an absent or non-numeric value leaves the default that the reset at the top
    // restored.
    if (doc.contains("laneOffset") && doc["laneOffset"].is_number())
        laneOffset = doc["laneOffset"].get<float>();
    if (doc.contains("roadWidth") && doc["roadWidth"].is_number())
        roadWidth = doc["roadWidth"].get<float>();
    return true;
}

bool RoadGraph::load(const std::string& file, std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = "cannot read the road graph " + file;
        return false;
    }
    // The false turns exceptions off, so malformed text comes back as a discarded value, tested
    // next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        why = "the road graph " + file + " is not JSON";
        return false;
    }
    if (!parse(doc, why)) {
        why = file + ": " + why;
        return false;
    }
    return true;
}

int RoadGraph::adoptScene(eng::Engine& engine) {
    eng::GameObject* graph = nullptr;
    for (const auto& object : engine.scene().objects())
        if (object->name() == "RoadGraph" && object->activeInHierarchy() && !object->destroyed()) {
            graph = object.get();
            break;
        }
    if (!graph)
        return 0;
    int moved = 0;
    // A node without an object of its name keeps the position from the file.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (eng::GameObject* node = findByName(*graph, names[i])) {
            nodes[i] = node->transform().position();
            ++moved;
        }
    return moved;
}

bool RoadGraph::nearestOnEdges(const glm::vec3& p, glm::vec3& at, Edge& edge, float& t) const {
    float best = std::numeric_limits<float>::max();
    for (std::size_t a = 0; a < nodes.size(); ++a)
        for (int b : neighbours[a]) {
            // Each edge is stored from both ends; taking it only from the lower index visits it
            // once and makes edge.a the smaller index, which is also the end where t is 0.
            if (b < static_cast<int>(a))
                continue;
            const glm::vec3 A = nodes[a], B = nodes[b];
            const glm::vec2 ab(B.x - A.x, B.z - A.z), ap(p.x - A.x, p.z - A.z);
            const float len2 = glm::dot(ab, ab);
            // Projects p onto the edge and clamps to its ends. With A at (0, 0), B at (10, 0) and
            // p at (4, 3), u is 40 / 100 = 0.4 and the distance is 3. An edge of no length would
            // divide by zero, so it counts as its point A.
            const float u = len2 > 0.0f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
            // u comes from the ground plane but is applied to the full vector, so the point takes
            // its height from the slope of the edge.
            const glm::vec3 q = A + (B - A) * u;
            const float d = planar(p, q);
            if (d < best) {
                best = d;
                at = q;
                edge = {static_cast<int>(a), b};
                t = u;
            }
        }
    // Without edges best is never lowered, and at, edge and t are left untouched.
    return best < std::numeric_limits<float>::max();
}

// Returns -1 for an empty graph; of equally near nodes the lowest index wins.
int RoadGraph::nearestNode(const glm::vec3& p) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const float d = planar(p, nodes[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::vector<int> RoadGraph::route(int from, int to) const {
    const int n = static_cast<int>(nodes.size());
    // index() gives -1 for an unknown name, so its result can be passed in unchecked and yields an
    // empty route.
    if (from < 0 || to < 0 || from >= n || to >= n)
        return {};
    if (from == to)
        return {from};
    // Searched over (node, the node it was reached from), so that a turn can cost a little:
    // of two ways equally long, the one with fewer turns is the one a driver takes.
    const float inf = std::numeric_limits<float>::max();
    // Packs the pair into one number, with prev shifted by one so that "none" (-1) becomes 0. For
    // n = 3, node 2 reached from node 0 is 2 * 4 + 1 = 9; back again, 9 / 4 = 2 and 9 % 4 - 1 = 0.
    auto state = [n](int node, int prev) { return node * (n + 1) + (prev + 1); };
    const std::size_t states = static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1);
    std::vector<float> g(states, inf);
    std::vector<int> came(states, -1);
    // Ordered by estimate, then by state: equal routes always resolve the same way.
    using Item = std::pair<float, int>;
    // std::greater puts the smallest estimate on top; the default order would pop the largest.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    // The straight line is never longer than the roads, and turns only add cost, so the estimate
    // never overshoots. That is why the search may stop at the first state popped for the
    // destination. A turn cost below zero would break this.
    auto h = [&](int i) { return planar(nodes[i], nodes[to]); };
    // The start has no incoming direction and a leg of almost no length has none either, so both
    // turn for free. A right angle has cosine 0 and costs 8; a bend of 20 degrees has about 0.94
    // and costs nothing.
    auto turnCost = [&](int prev, int at, int next) {
        if (prev < 0)
            return 0.0f;
        const glm::vec3 a = nodes[at] - nodes[prev], b = nodes[next] - nodes[at];
        const glm::vec2 da(a.x, a.z), db(b.x, b.z);
        const float la = glm::length(da), lb = glm::length(db);
        if (la < 1e-3f || lb < 1e-3f)
            return 0.0f;
        return glm::dot(da, db) / (la * lb) < kStraightCosine ? kTurnCost : 0.0f;
    };
    g[state(from, -1)] = 0.0f;
    open.push({h(from), state(from, -1)});
    int reached = -1;
    while (!open.empty()) {
        const auto [estimate, st] = open.top();
        open.pop();
        const int cur = st / (n + 1), prev = st % (n + 1) - 1;
        // The queue cannot lower an entry, so a cheaper way to a state is pushed as a second one.
        // Taking h off the estimate gives back the cost at the time of the push; if g has dropped
        // since, the entry is out of date. The small margin absorbs float rounding.
        if (estimate - h(cur) > g[st] + 1e-4f)
            continue; // a stale entry
        if (cur == to) {
            reached = st;
            break;
        }
        for (int next : neighbours[cur]) {
            if (next == prev)
                continue; // no turning round in the road
            const int ns = state(next, cur);
            const float cost = g[st] + planar(nodes[cur], nodes[next]) + turnCost(prev, cur, next);
            // Strictly less, so the first of two equal ways to a state is kept.
            if (cost < g[ns]) {
                g[ns] = cost;
                came[ns] = st;
                open.push({cost + h(next), ns});
            }
        }
    }
    if (reached < 0)
        return {};
    std::vector<int> path;
    // Follows came back to the start state, whose own entry is still -1, and so collects the nodes
    // last to first.
    for (int st = reached; st != -1; st = came[st])
        path.push_back(st / (n + 1));
    std::reverse(path.begin(), path.end());
    return path;
}

// Plain ground distance without the turn costs of route(); a route of fewer than two nodes gives
// 0.
float RoadGraph::length(const std::vector<int>& route) const {
    float total = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i)
        total += planar(nodes[static_cast<std::size_t>(route[i - 1])],
                        nodes[static_cast<std::size_t>(route[i])]);
    return total;
}

} // namespace game
