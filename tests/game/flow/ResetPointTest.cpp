// Where a reset looks for a place: back along the road through junctions, straight on where
// the road goes on, and no further than a dead end.
#include "game/flow/ResetPoint.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using game::ResetPoint;
using game::RoadGraph;

// A crossroads at the origin with arms 50 m long, the west and north ends joined by a road of
// their own, and a 20 m spur north off the east arm.
RoadGraph crossroads() {
    RoadGraph g;
    std::string why;
    EXPECT_TRUE(g.parse(nlohmann::json::parse(R"({"nodes": {
        "C": [0, 0, 0], "E": [50, 0, 0], "W": [-50, 0, 0], "N": [0, 0, 50], "S": [0, 0, -50],
        "M": [30, 0, 0], "B": [30, 0, 20]},
        "edges": [["C", "M"], ["M", "E"], ["C", "W"], ["C", "N"], ["C", "S"], ["M", "B"],
                  ["W", "N"]],
        "laneOffset": 2.5})"),
                        why))
        << why;
    return g;
}

TEST(ResetPoint, WalksBackStraightThroughAJunctionAndStopsAtADeadEnd) {
    const RoadGraph g = crossroads();
    // Heading east 10 m past the crossing: the places lie back west, beyond the crossing on
    // the west arm, in the eastbound lane (2.5 m south), facing east.
    auto places = ResetPoint::behind(g, {10, 0, 1}, {1, 0, 0}, 4.0f, 10.0f, 3);
    ASSERT_EQ(places.size(), 3u);
    const float xs[] = {6.0f, -4.0f, -14.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(places[i].position.x, xs[i], 1e-3f) << i;
        EXPECT_NEAR(places[i].position.z, -2.5f, 1e-3f) << i;
        EXPECT_NEAR(places[i].heading.x, 1.0f, 1e-4f) << i;
        EXPECT_TRUE(places[i].onLane);
    }

    // Heading north up the spur: back to the east arm, and along it the way that runs most
    // nearly north (neither); the spur is one lane, so its place is on the centre line.
    places = ResetPoint::behind(g, {30, 0, 15}, {0, 0, 1}, 4.0f, 10.0f, 1);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_NEAR(places[0].position.x, 30.0f, 1e-3f);
    EXPECT_NEAR(places[0].position.z, 11.0f, 1e-3f);
    EXPECT_FALSE(places[0].onLane);

    // Heading east from the west end: behind it the road turns back sharply towards the north
    // end, which a walk back does not take; it stops at the corner.
    places = ResetPoint::behind(g, {-48, 0, 0}, {1, 0, 0}, 4.0f, 10.0f, 5);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_NEAR(places[0].position.x, -50.0f, 1e-3f);
    // Heading south down the spur, 2 m from its end: the walk stops at the dead end.
    places = ResetPoint::behind(g, {30, 0, 18}, {0, 0, -1}, 4.0f, 10.0f, 5);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_NEAR(places[0].position.z, 20.0f, 1e-3f);
    EXPECT_NEAR(places[0].heading.z, -1.0f, 1e-4f) << "facing the way it was going";

    EXPECT_TRUE(ResetPoint::behind(g, {0, 0, 0}, {0, 1, 0}, 4.0f, 10.0f, 3).empty())
        << "no heading on the ground";
    EXPECT_TRUE(ResetPoint::behind(RoadGraph{}, {0, 0, 0}, {1, 0, 0}, 4.0f, 10.0f, 3).empty());
}

} // namespace
