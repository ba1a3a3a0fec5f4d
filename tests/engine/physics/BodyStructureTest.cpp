/*
 * Checks that the Bullet side follows the components: which body a collider belongs to, what
 * happens when a Rigidbody is disabled or a collider is added in mid-flight, and what a world
 * installed late takes in. The tests change the hierarchy or the components, let the world catch
 * up, and then look through raycasts, bulletBody() and the transforms. The last one fires a ball
 * at a thin wall with continuous collision on and off.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/BulletAccess.h"

using namespace physics_test;

namespace {

class BodyStructure : public PhysicsFixture {};

TEST_F(BodyStructure, CollidersJoinAndLeaveBodiesAsTheHierarchyChanges) {
    ground();
    eng::GameObject* crate = object("Crate", {0, 0.5f, 0});
    auto* rb = body(crate, false);
    box(crate, glm::vec3(1.0f));
    eng::GameObject* plank = object("Plank", {5, 0.25f, 0});
    auto* plankBox = box(plank, {1, 0.5f, 1});
    steps(5);
    // Kept to compare addresses later: joining the plank must not replace the body.
    btRigidBody* bullet = eng::physics::bulletBody(*rb);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(plankBox->attachedRigidbody(), nullptr);

    // Parented under the crate, the plank joins it: a ray now reports the crate's body.
    plank->transform().setParent(&crate->transform());
    eng::RaycastHit hit;
    // The ray goes straight down through the plank, whose top is at 0.5, above the ground's at 0.
    // No step is run after setParent, so the query itself has to see the new structure.
    ASSERT_TRUE(world->raycast({5, 5, 0}, {5, -5, 0}, hit));
    EXPECT_EQ(hit.collider.get(), plankBox);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_EQ(eng::physics::bulletBody(*rb), bullet) << "the body is rebuilt in place";

    // Without its Rigidbody the crate and the plank are static geometry.
    rb->setEnabled(false);
    // Unlike the reparenting above, the disabled Rigidbody is given a step before the results are
    // read.
    steps(1);
    ASSERT_TRUE(world->raycast({5, 5, 0}, {5, -5, 0}, hit));
    EXPECT_EQ(hit.collider.get(), plankBox);
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_EQ(eng::physics::bulletBody(*rb), nullptr);
}

TEST(PhysicsInstall, TakesInWhatWentLiveBeforeTheWorldExisted) {
    eng::Engine engine;
    engine.log().setPrinting(false);
    eng::GameObject* crate = engine.createObject("Crate");
    crate->transform().setPosition({0, 10, 0});
    crate->addComponent<eng::Rigidbody>();
    crate->addComponent<eng::BoxCollider>();
    eng::PhysicsWorld& world = eng::PhysicsWorld::install(engine);
    // Installing again returns the world already there and does not make a second one.
    EXPECT_EQ(&eng::PhysicsWorld::install(engine), &world);
    engine.frame(eng::Time::kFixedDeltaTime);
    EXPECT_LT(crate->transform().position().y, 10.0f);
    EXPECT_EQ(world.bodyCount(), 1);
}

TEST_F(BodyStructure, ABodyKeepsItsVelocityWhenItGainsACollider) {
    eng::GameObject* crate = object("Crate", {0, 0, 0});
    auto* rb = body(crate, false, /*gravity=*/false);
    box(crate, glm::vec3(1.0f));
    rb->setVelocity({3, 0, 0});
    steps(5);
    // The position is in world space, so the aerial sits 1 m above wherever the crate has flown to
    // by now.
    eng::GameObject* aerial =
        object("Aerial", crate->transform().position() + glm::vec3(0, 1, 0), crate);
    box(aerial, {0.1f, 1, 0.1f});
    steps(5);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    // Ten steps of 0.02 s at 3 m/s make 0.6 m; a body that stopped when its shape changed would
    // fall short.
    EXPECT_NEAR(crate->transform().position().x, 3.0f * 0.2f, 1e-3f);
}

// The name ends up in the test's name, continuous is set on the ball, and stops is the outcome
// expected.
struct FastCase {
    const char* name;
    bool continuous;
    bool stops;
};

class FastBodies : public BodyStructure, public ::testing::WithParamInterface<FastCase> {};

TEST_P(FastBodies, ContinuousCollisionStopsABallAtAThinWall) {
    eng::GameObject* wall = object("Wall", {0, 0, 0});
    box(wall, {10, 10, 0.1f});
    // Steps of 2.4 m put it at -0.3 (clear of the wall) and then at 2.1.
    eng::GameObject* ball = object("Ball", {0, 0, -5.1f});
    // The wall reaches from -0.05 to 0.05 and the ball's radius is 0.2, so at -0.3 its front is at
    // -0.1 and at 2.1 its back is at 1.9: neither end of that step touches the wall.
    auto* rb = body(ball, false, /*gravity=*/false);
    rb->continuous = GetParam().continuous;
    ball->addComponent<eng::SphereCollider>()->setRadius(0.2f);
    rb->setVelocity({0, 0, 120}); // 2.4 m a step
    steps(10);
    // The sign of z tells the sides apart: unhindered, ten steps would carry the ball to -5.1 + 24
    // = 18.9.
    EXPECT_EQ(ball->transform().position().z < 0.0f, GetParam().stops)
        << ball->transform().position().z;
}

INSTANTIATE_TEST_SUITE_P(Modes, FastBodies,
                         ::testing::Values(FastCase{"Continuous", true, true},
                                           FastCase{"Discrete", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
