// The road graph read from its file: node order, broken files, routes that cannot be found.
#include "game/world/RoadGraph.h"
#include "tests/fixtures/RouteNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using game::RoadGraph;

TEST(RoadGraph, ReadsNodesInNumberOrderAndRejectsBrokenGraphs) {
    RoadGraph g;
    std::string why;
    ASSERT_TRUE(g.parse(nlohmann::json::parse(R"({"nodes": {"N10": [10, 0, 0], "N2": [0, 0, 0],
        "N3": [0, 0, 10]}, "edges": [["N2", "N10"], ["N2", "N3"]], "laneOffset": 3})"),
                        why))
        << why;
    // As text N10 would sort before N2; by number the indices are N2 = 0, N3 = 1, N10 = 2.
    EXPECT_EQ(g.names, (std::vector<std::string>{"N2", "N3", "N10"}));
    EXPECT_FLOAT_EQ(g.laneOffset, 3.0f);
    // No edge joins N3 and N10, so the route passes N2. It takes the edge written N2 to N3
    // backwards, which shows that edges work both ways.
    EXPECT_EQ(names(g, g.route(g.index("N3"), g.index("N10"))), "N3 N2 N10");

    struct Bad {
        const char* doc;
        const char* says;
    };
    for (const Bad& bad :
         {Bad{R"({"edges": []})", "no \"nodes\""},
          Bad{R"({"nodes": {"A": [0, 0]}})", "node A is not [x, y, z]"},
          Bad{R"({"nodes": {"A": [0, 0, 0]}, "edges": [["A", "B"]]})", "unknown node"}}) {
        // Cleared for each case, so a message left from the previous document cannot satisfy the
        // search.
        why.clear();
        EXPECT_FALSE(g.parse(nlohmann::json::parse(bad.doc), why)) << bad.doc;
        EXPECT_NE(why.find(bad.says), std::string::npos) << why;
    }
    EXPECT_FALSE(g.load("no-such-dir/roadgraph.json", why));
    EXPECT_NE(why.find("cannot read"), std::string::npos);
}

TEST(RoadGraph, UnreachableNodeGivesNoRoute) {
    RoadGraph g;
    std::string why;
    ASSERT_TRUE(g.parse(nlohmann::json::parse(
                            R"({"nodes": {"A": [0, 0, 0], "B": [0, 0, 5], "C": [9, 0, 9]},
                                "edges": [["A", "B"]]})"),
                        why));
    // C, at index 2, has no edge. An empty route means unreachable, while a route from a node to
    // itself still holds that one node.
    EXPECT_TRUE(g.route(0, 2).empty());
    EXPECT_EQ(g.route(1, 1), std::vector<int>{1});
}

} // namespace
