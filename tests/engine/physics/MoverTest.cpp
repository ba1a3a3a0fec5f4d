#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/PathMover.h"
#include "engine/physics/WaypointFollower.h"

using namespace physics_test;

namespace {

class MoverTest : public PhysicsFixture {};

TEST_F(MoverTest, AWaypointFollowerDrivesItsLoopAtItsSpeedFacingTheWay) {
    // A 10 m square at 5 m/s: 8 s a lap, 400 steps.
    std::vector<glm::vec3> corners = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    eng::GameObject* car = object("Traffic", corners[0]);
    auto* rb = body(car, true);
    box(car, {2, 1, 4});
    auto* follower = car->addComponent<eng::WaypointFollower>();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        eng::GameObject* w = object("Waypoint_" + std::to_string(i), corners[i]);
        follower->waypoints.push_back(eng::Ref<eng::GameObject>(w));
    }
    follower->speed = 5.0f;
    steps(50); // 1 s: 5 m along the first side
    EXPECT_NEAR(car->transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(car->transform().forward().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 0.01f); // the body moves, it is not just placed
    steps(348);                                 // 0.2 m short of the start
    EXPECT_EQ(follower->laps(), 0);
    EXPECT_NEAR(car->transform().forward().z, -1.0f, 1e-4f); // coming back along the last side
    steps(3);
    EXPECT_EQ(follower->laps(), 1);
    EXPECT_NEAR(glm::length(car->transform().position() - corners[0]), 0.1f, 1e-3f);
    EXPECT_NEAR(car->transform().forward().x, 1.0f, 1e-4f); // and round again
}

TEST_F(MoverTest, AFollowerWithoutLoopStopsAtTheLastPointAndSkipsHoles) {
    eng::GameObject* car = object("Traffic", {0, 0, 0});
    auto* follower = car->addComponent<eng::WaypointFollower>();
    follower->waypoints.push_back(eng::Ref<eng::GameObject>(object("A", {0, 0, 4})));
    follower->waypoints.push_back(eng::Ref<eng::GameObject>()); // a hole in the scene file
    follower->waypoints.push_back(eng::Ref<eng::GameObject>(object("B", {0, 0, 8})));
    follower->speed = 10.0f;
    follower->loop = false;
    steps(100);
    EXPECT_TRUE(follower->finished());
    EXPECT_NEAR(car->transform().position().z, 8.0f, 1e-4f);
    EXPECT_EQ(engine.log().count(eng::LogLevel::Warning), 1u);
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 0u);
}

TEST_F(MoverTest, APathMoverTaxisAcceleratesClimbsAndIsDestroyedAtTheEnd) {
    eng::GameObject* plane = object("Plane", {0, 0, 0});
    auto* mover = plane->addComponent<eng::PathMover>();
    mover->points = {{0, 0, 10.05f}, {0, 0, 110}, {0, 30, 170}};
    mover->speeds = {5, 50};
    mover->acceleration = 10;
    mover->destroyAtEnd = true;
    steps(101); // 2 s of taxiing at 5 m/s, just past the first point
    EXPECT_NEAR(plane->transform().position().z, 10.1f, 1e-3f);
    EXPECT_EQ(mover->segment(), 1);
    steps(50); // 1 s later: accelerating at 10 m/s², not yet at 50
    EXPECT_NEAR(mover->currentSpeed(), 15.0f, 1e-3f);
    eng::Ref<eng::GameObject> alive(plane);
    bool noseUp = false;
    for (int i = 0; i < 1000 && alive; ++i) {
        steps(1);
        if (alive && mover->segment() == 2)
            noseUp = noseUp || plane->transform().forward().y > 0.4f;
    }
    EXPECT_TRUE(noseUp);
    EXPECT_FALSE(alive) << "destroyed at the end of the path";
}

} // namespace
