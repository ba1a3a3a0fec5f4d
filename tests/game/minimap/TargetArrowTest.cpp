// Where the pointer to the parking target stands and which way it points, from the screen
// points of the vehicle and the target as the camera sees them.
#include "game/minimap/TargetArrow.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::TargetArrow;

constexpr glm::vec2 kScreen{1280.0f, 720.0f};
constexpr glm::vec3 kVehicle{640.0f, 250.0f, 8.0f}; // lower middle, in front of the camera

struct ArrowCase {
    const char* what;
    glm::vec3 target;
    bool offScreen;
    float degrees; // counter-clockwise from pointing right
};

class TargetArrowPlacement : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(TargetArrowPlacement, PointsFromBesideTheVehicleTowardsTheTarget) {
    const ArrowCase& c = GetParam();
    const TargetArrow::Placement p = TargetArrow::place(kScreen, kVehicle, c.target, 100.0f, 40.0f);
    EXPECT_EQ(p.offScreen, c.offScreen) << c.what;
    const float turn = std::remainder(p.degrees - c.degrees, 360.0f);
    EXPECT_NEAR(turn, 0.0f, 0.5f) << c.what << ": " << p.degrees;
    // Always a fixed step from the vehicle, along the way it points.
    const float r = glm::radians(p.degrees);
    const glm::vec2 expected = glm::vec2(kVehicle) + 100.0f * glm::vec2(std::cos(r), std::sin(r));
    EXPECT_NEAR(p.position.x, expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(p.position.y, expected.y, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TargetArrowPlacement,
    ::testing::Values(
        ArrowCase{"ahead up the road", {640, 550, 200}, false, 90},
        ArrowCase{"ahead and to the left", {340, 550, 200}, false, 135},
        ArrowCase{"in view, lower right", {1040, 150, 40}, false, -14.036f},
        ArrowCase{"far off, just above the vehicle on the screen", {700, 330, 400}, false, 53.130f},
        ArrowCase{"beyond the right edge", {1500, 360, 90}, true, 0},
        ArrowCase{"above the top, ahead", {640, 900, 300}, true, 90},
        ArrowCase{"in the edge band counts as off screen", {1260, 360, 90}, true, 0},
        // Behind the camera the projection lands mirrored through the centre.
        ArrowCase{"behind, to the right", {200, 360, -50}, true, 0},
        ArrowCase{"behind, to the left and down", {1000, 720, -50}, true, -135},
        ArrowCase{"straight behind", {640, 360, -50}, true, -90}));

TEST(TargetArrowPlacementWithoutAVehiclePoint, UsesTheLowerMiddleOfTheScreen) {
    // The vehicle behind the camera (a camera cut, a flip) has no point of its own.
    const TargetArrow::Placement p =
        TargetArrow::place(kScreen, {0, 0, -1}, {640, 600, 100}, 100.0f, 40.0f);
    EXPECT_NEAR(p.position.x, 640.0f, 1e-3f);
    EXPECT_NEAR(p.position.y, 240.0f + 100.0f, 1e-3f);
}

} // namespace

// The target named rather than linked: a lookup that finds nothing is not repeated while the
// scene stays as it was, yet a target made later, or left alone when its twin goes, is found.
TEST(TargetArrowLookup, FindsATargetNamedBeforeItExistsOrWhileItHasATwin) {
    eng::Engine engine;
    engine.log().setPrinting(false);
    auto* arrow = engine.createObject("TargetLayer")->addComponent<TargetArrow>();
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(arrow->target.get(), nullptr);

    eng::GameObject* level = engine.createObject("Level");
    eng::GameObject* first = engine.createObject("Parking_Point", level);
    eng::GameObject* twin = engine.createObject("Parking_Point", engine.createObject("Spare"));
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(arrow->target.get(), nullptr) << "two objects of that name: neither is meant";

    engine.destroy(twin);
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(arrow->target.get(), first);

    // Once it goes, the next one of that name is followed.
    engine.destroy(first);
    engine.frame(1.0f / 60.0f);
    eng::GameObject* second = engine.createObject("Parking_Point", level);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(arrow->target.get(), second);
}
