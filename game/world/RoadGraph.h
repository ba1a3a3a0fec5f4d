// RoadGraph: the airport's roads as data: named nodes on the centre lines, two-way edges,
// how far right of the centre line a vehicle keeps and how wide a road is. It reads the graph
// file the world was drawn from and lets the scene's own node objects (RoadGraph/N0 ...) move
// the nodes, so that whoever uses it follows the roads the scene really has.
// Routes are shortest paths (A*); ties go the same way every run.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace eng {
class Engine;
} // namespace eng

namespace game {

class RoadGraph {
  public:
    struct Edge {
        int a = 0;
        int b = 0;
    };

    std::vector<std::string> names;
    std::vector<glm::vec3> nodes;
    std::vector<std::vector<int>> neighbours;
    float laneOffset = 2.5f;
    float roadWidth = 10.0f;

    bool empty() const { return nodes.empty(); }
    int index(const std::string& name) const;

    // Reads {"nodes": {id: [x, y, z]}, "edges": [[id, id]], "laneOffset", "roadWidth"}.
    // Nodes keep their numeric order (N2 before N10); an edge naming an unknown node is an
    // error, as is a node without three numbers.
    bool parse(const nlohmann::json& doc, std::string& why);
    bool load(const std::string& file, std::string& why);
    // Moves every node that has an object of its name under an object named "RoadGraph" in
    // the engine's scene to that object's place. Returns how many moved.
    int adoptScene(eng::Engine& engine);

    // The point of the graph's edges nearest to p (in the ground plane), the edge it lies on
    // and how far along it (0 at a, 1 at b). False for a graph without edges.
    bool nearestOnEdges(const glm::vec3& p, glm::vec3& at, Edge& edge, float& t) const;
    int nearestNode(const glm::vec3& p) const;
    // Nodes from `from` to `to`, both included; empty when `to` cannot be reached.
    std::vector<int> route(int from, int to) const;
    float length(const std::vector<int>& route) const;

  private:
    void addEdge(int a, int b);
};

} // namespace game
