/*
 * Checks where the parking point stands in the car levels and at what size. The fixture builds the
 * shared car scene, gives the point a known pose and runs the first frame; raising the zone's flag
 * then begins the second stage. Levels 2, 4 and 5 are placed at the start, level 1 waits for the
 * second stage, and levels 3 and 6 hold the point on one marker and then on another. Levels 0 and
 * 7 must leave it untouched.
 */
#include "../../fixtures/car/CarScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using cartest::CarEngine;
using cartest::CarScene;

namespace {

const glm::vec3 kScenePlace{3, 0, 4};
const glm::vec3 kSceneScale{30, 500, 60};

class ParkingPointsTest : public ::testing::Test {
protected:
    CarEngine f;
    CarScene s;
    glm::quat sceneTurn;

    void startLevel(int level) {
        f.choose(1, level);
        s.build(f);
        // The pose goes in after the build and before the first frame. Set any later, it would
        // overwrite what the level has just placed.
        s.point->transform().setPosition(kScenePlace);
        s.point->transform().setEulerAngles({0, 90, 0});
        s.point->transform().setLocalScale(kSceneScale);
        // Read back rather than computed, so later comparisons can be exact despite the rounding
        // in the conversion from angles.
        sceneTurn = s.point->transform().rotation();
        f.frames(1);
    }
    void expectAt(const std::string& marker) {
        const eng::Transform& m = s.markers.at(marker)->transform();
        EXPECT_EQ(s.point->transform().position(), m.position()) << marker;
        // Setting a world rotation normalises it again, so allow the last bit.
        EXPECT_NEAR(std::abs(glm::dot(s.point->transform().rotation(), m.rotation())), 1.0f, 1e-6f) << marker;
    }
    void expectUnmoved() {
        EXPECT_EQ(s.point->transform().position(), kScenePlace);
        EXPECT_EQ(s.point->transform().rotation(), sceneTurn);
    }
    void secondStage() {
        s.zone->car_parking = true;
        f.frames(1);
    }
};

struct SingleCase {
    int level;
    const char* marker;
    glm::vec3 scale;
};
std::ostream& operator<<(std::ostream& o, const SingleCase& c) { return o << "level " << c.level; }
class SingleTarget : public ParkingPointsTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleTarget, IsPlacedAndSizedOnceAtStart) {
    const SingleCase& c = GetParam();
    startLevel(c.level);
    EXPECT_EQ(s.point->transform().localScale(), c.scale);
    expectAt(c.marker);
    // The marker moves and the second stage begins together, so neither a moved marker nor the
    // flag may shift the point again.
    s.markers.at(c.marker)->transform().setPosition({-1, -2, -3});
    secondStage();
    EXPECT_NE(s.point->transform().position(), glm::vec3(-1, -2, -3)) << "placed once only";
}
INSTANTIATE_TEST_SUITE_P(Levels, SingleTarget,
                         ::testing::Values(SingleCase{2, "All_Postions_1", {50, 1000, 200}},
                                           SingleCase{4, "Airport_OilPostion", {50, 1000, 200}}));

TEST_F(ParkingPointsTest, TheLandingStripTakesThePortPlaceButKeepsItsHeading) {
    startLevel(5);
    EXPECT_EQ(s.point->transform().localScale(), glm::vec3(160, 2000, 600));
    EXPECT_EQ(s.point->transform().position(), s.markers.at("port_Landing_0")->transform().position());
    // The scene's 90 degree turn must survive: this level takes position and size, but no
    // rotation, from its target.
    EXPECT_EQ(s.point->transform().rotation(), sceneTurn);
}

TEST_F(ParkingPointsTest, LevelOneStaysInPlaceUntilTheSecondStage) {
    startLevel(1);
    // Extra frames show that the point really waits for the flag and is not merely late.
    f.frames(5);
    expectUnmoved();
    EXPECT_EQ(s.point->transform().localScale(), kSceneScale);
    secondStage();
    expectAt("All_Postions_0");
}

struct PinnedCase {
    int level;
    const char* first;
    const char* second;
};
std::ostream& operator<<(std::ostream& o, const PinnedCase& c) { return o << "level " << c.level; }
class Pinned : public ParkingPointsTest, public ::testing::WithParamInterface<PinnedCase> {};

TEST_P(Pinned, FollowsTheFirstMarkerThenTheSecond) {
    const PinnedCase& c = GetParam();
    startLevel(c.level);
    expectAt(c.first);
    // The point has to reach (7, 8, 9) within one frame, which proves that it tracks the marker
    // and was not just placed on it once.
    s.markers.at(c.first)->transform().setPosition({7, 8, 9});
    f.frames(1);
    expectAt(c.first);
    secondStage();
    expectAt(c.second);
    // These levels move and turn the point but leave its size alone through both stages.
    EXPECT_EQ(s.point->transform().localScale(), kSceneScale);
}
INSTANTIATE_TEST_SUITE_P(Levels, Pinned,
                         ::testing::Values(PinnedCase{3, "AirportPostion1", "All_Postions_2"},
                                           PinnedCase{6, "port_Landing_1", "port_Landing_2"}));

TEST_F(ParkingPointsTest, AnUnknownLevelPlacesNothing) {
    for (int level : {0, 7}) {
        // Both levels run inside one test, so each gets an engine and a scene of its own.
        CarEngine engine;
        CarScene scene;
        engine.choose(1, level);
        scene.build(engine);
        scene.point->transform().setPosition(kScenePlace);
        engine.frames(3);
        scene.zone->car_parking = true;
        engine.frames(2);
        EXPECT_EQ(scene.point->transform().position(), kScenePlace) << level;
        // This scene's scale was not changed by the test, so it must still be the one it was built
        // with.
        EXPECT_EQ(scene.point->transform().localScale(), glm::vec3(1.0f));
    }
}

} // namespace
