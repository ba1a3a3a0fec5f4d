// The bot's way over the airport: routes on the road graph the world was drawn from, the
// lane it keeps, the corners it rounds and the speeds it plans.
#include "game/world/RoadGraph.h"
#include "tests/fixtures/RouteNames.h"
#include "tools/AutopilotPath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::RoadGraph;
using tools::AutopilotPath;

RoadGraph airport() {
    RoadGraph g;
    std::string why;
    EXPECT_TRUE(g.load(std::string(AP_ASSETS) + "/roadgraph.json", why)) << why;
    return g;
}

struct LevelRoute {
    const char* from;
    const char* to;
    const char* expected;
};

class AutopilotLevelRoutes : public ::testing::TestWithParam<LevelRoute> {};

// The level plan's routes; where two ways are equally long (level 3, round the tug train's
// loop) the one with fewer turns is taken, which is also the one against the loop's traffic.
TEST_P(AutopilotLevelRoutes, ShortestRouteIsTheLevelPlansRoute) {
    const RoadGraph g = airport();
    const LevelRoute& c = GetParam();
    EXPECT_EQ(names(g, g.route(g.index(c.from), g.index(c.to))), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AutopilotLevelRoutes,
    ::testing::Values(LevelRoute{"N2", "N21", "N2 N3 N4 N5 N18 N19 N20 N21"},
                      LevelRoute{"N12", "N23", "N12 N11 N19 N18 N22 N23"},
                      LevelRoute{"N25", "N55", "N25 N24 N8 N9 N50 N51 N54 N55"},
                      LevelRoute{"N29", "N36", "N29 N30 N31 N33 N34 N35 N36"},
                      LevelRoute{"N40", "N43", "N40 N39 N41 N42 N43"},
                      LevelRoute{"N27", "N38", "N27 N26 N1 N0 N28 N29 N30 N31 N33 N34 N37 N38"},
                      LevelRoute{"N65", "N63", "N65 N58 N59 N60 N63"},
                      LevelRoute{"N66", "N64", "N66 N59 N60 N61 N64"}));

// East along z = 0, then a left turn north at x = 100: the lane is 2.5 m right of the
// centre line on both legs, so 2.5 m south on the first and 2.5 m east on the second.
TEST(AutopilotPath, KeepsRightAndRoundsTheCornerWithinItsRadius) {
    const std::vector<glm::vec3> centre{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}};
    const std::vector<glm::vec3> lane = AutopilotPath::keepRight(centre, {2.5f, 2.5f});
    ASSERT_EQ(lane.size(), 3u);
    EXPECT_NEAR(lane[0].z, -2.5f, 1e-4f);
    EXPECT_NEAR(lane[1].x, 102.5f, 1e-4f);
    EXPECT_NEAR(lane[1].z, -2.5f, 1e-4f);
    EXPECT_NEAR(lane[2].x, 102.5f, 1e-4f);

    const AutopilotPath path = AutopilotPath::through(lane, 10.0f, 6.0f);
    // A left turn is rounded with the left radius: about 1/10 m at the bend, straight away
    // from it, and never further than the radius allows from the kerb lines' corner.
    float sharpest = 0.0f;
    for (float s = 0.0f; s < path.length(); s += 0.5f)
        sharpest = std::max(sharpest, path.curvatureAt(s));
    EXPECT_NEAR(sharpest, 0.1f, 0.015f);
    EXPECT_LT(path.curvatureAt(20.0f), 1e-3f);
    const float atCorner = path.nearest({102.5f, 0, -2.5f}, 0.0f, path.length());
    const glm::vec3 q = path.pointAt(atCorner);
    EXPECT_NEAR(glm::length(glm::vec2(q.x - 102.5f, q.z + 2.5f)), 10.0f * (std::sqrt(2.0f) - 1.0f),
                0.2f);
    EXPECT_NEAR(path.length(), 100.0f + 100.0f + 2.5f + 2.5f - 20.0f + 10.0f * 1.5708f, 0.5f);
}

TEST(AutopilotPath, SpeedsSlowForTheBendAndEndInAStop) {
    const std::vector<glm::vec3> pts{{0, 0, 0}, {200, 0, 0}, {200, 0, 200}};
    AutopilotPath path = AutopilotPath::through(pts, 10.0f, 10.0f);
    path.planSpeeds({14.0f, 3.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(path.speedAt(50.0f), 14.0f);
    const float bend = path.nearest({200, 0, 0}, 0.0f, path.length());
    EXPECT_NEAR(path.speedAt(bend), std::sqrt(3.0f * 10.0f), 0.5f);
    EXPECT_FLOAT_EQ(path.speedAt(path.length()), 0.0f);
    // Braking ahead at the planned rate: never more speed than can be shed before the end.
    for (float s = 0.0f; s < path.length(); s += 1.0f)
        EXPECT_LE(path.speedAt(s), std::sqrt(2.0f * 2.0f * (path.length() - s)) + 0.05f) << s;

    // A lorry's lock narrows with speed: the bend is taken slower than its grip would allow.
    AutopilotPath::Speeds lorry{14.0f, 3.0f, 2.0f, 0.0f};
    lorry.wheelbase = 4.85f;
    lorry.lockAtRest = 30.0f;
    lorry.lockAtSpeed = 6.0f;
    lorry.lockFadeSpeed = 19.4f;
    AutopilotPath wide = AutopilotPath::through(pts, 14.0f, 14.0f);
    wide.planSpeeds(lorry);
    const float need = glm::degrees(std::atan(4.85f / 14.0f)) * 1.25f; // a fifth in hand
    const float wideBend = wide.nearest({200, 0, 0}, 0.0f, wide.length());
    EXPECT_NEAR(wide.speedAt(wideBend), (30.0f - need) / 24.0f * 19.4f, 0.4f);
    // A bend it could not make at any speed is crawled round, not given up.
    path.planSpeeds(lorry);
    EXPECT_FLOAT_EQ(path.speedAt(bend), 1.0f);

    path.capSpeeds(path.length() - 25.0f, path.length(), 4.0f, 2.0f);
    EXPECT_LE(path.speedAt(path.length() - 20.0f), 4.0f);
}

} // namespace

// The box the traffic check rules vehicles out with must hold every point of the stretch
// asked for, including before the start and beyond the end, and across the blocks of points
// it takes whole; a path it cannot bound gives the whole plane.
TEST(AutopilotPath, BoundsHoldEveryPointOfTheStretch) {
    const AutopilotPath path =
        AutopilotPath::through({{0, 0, 0}, {60, 0, 0}, {60, 0, 60}, {-10, 0, 60}}, 10.0f, 6.0f);
    struct Stretch {
        float from, to;
    };
    const float end = path.length();
    for (const Stretch& c : {Stretch{0.0f, 3.0f}, Stretch{1.3f, 1.4f}, Stretch{2.0f, 40.0f},
                             Stretch{37.9f, 95.2f}, Stretch{-5.0f, 12.0f},
                             Stretch{end - 7.0f, end + 30.0f}, Stretch{60.0f, 20.0f},
                             Stretch{0.0f, end}}) {
        glm::vec2 lo, hi;
        path.boundsBetween(c.from, c.to, lo, hi);
        const float a = std::min(c.from, c.to), b = std::max(c.from, c.to);
        for (float s = a; s <= b; s += 0.05f) {
            const glm::vec3 p = path.pointAt(s);
            EXPECT_TRUE(p.x >= lo.x && p.x <= hi.x && p.z >= lo.y && p.z <= hi.y)
                << "s " << s << " of " << c.from << " to " << c.to;
        }
        // Not the whole path each time: a short stretch gives a small box.
        if (b - a < 5.0f && a >= 0.0f && b <= end) {
            EXPECT_LT(glm::length(hi - lo), 6.0f) << c.from << " to " << c.to;
        }
    }

    glm::vec2 lo, hi;
    path.boundsBetween(std::nanf(""), 10.0f, lo, hi);
    EXPECT_TRUE(std::isinf(lo.x) && std::isinf(hi.y));
}

TEST(AutopilotPath, ALegOfNoFiniteLengthIsLeftOut) {
    // Sampled, it would never end.
    const float inf = std::numeric_limits<float>::infinity();
    const AutopilotPath path =
        AutopilotPath::through({{0, 0, 0}, {20, 0, 0}, {inf, 0, 0}}, 10.0f, 6.0f);
    EXPECT_NEAR(path.length(), 20.0f, 1e-3f);
    glm::vec2 lo, hi;
    path.boundsBetween(0.0f, path.length(), lo, hi);
    EXPECT_NEAR(hi.x, 20.0f, 1e-3f);
}

TEST(AutopilotPath, TopSpeedIsTheFastestPlannedOrUnknown) {
    AutopilotPath path = AutopilotPath::through({{0, 0, 0}, {200, 0, 0}}, 10.0f, 10.0f);
    path.planSpeeds({14.0f, 3.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(path.topSpeed(), 14.0f);
    path.capSpeeds(0.0f, path.length(), 6.0f, 2.0f);
    EXPECT_FLOAT_EQ(path.topSpeed(), 6.0f);
    // A speed below nothing (an end speed given as negative) bounds no drive.
    path.planSpeeds({14.0f, 3.0f, 2.0f, -1.0f});
    EXPECT_TRUE(std::isnan(path.topSpeed()));
}
