/*
 * Exercises the two routes by which vehicle code works on the Bullet world directly: an action
 * attached to a rigidbody and run by the world's step, and a raycaster that casts wheel rays on a
 * vehicle's behalf. Both are tied to the rigidbody they were given, so each test finishes by
 * taking that body away and checking that the action stops and the caster finds nothing.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/BulletAccess.h"
#include "engine/physics/WorldRaycaster.h"

using namespace physics_test;

namespace {

class KitAccess : public PhysicsFixture {};

// Bullet calls updateAction once for each internal substep, so the count equals the engine's steps
// only while a frame makes exactly one substep.
struct CountingAction : btActionInterface {
    int updates = 0;
    void updateAction(btCollisionWorld*, btScalar) override { ++updates; }
    void debugDraw(btIDebugDraw*) override {}
};

TEST_F(KitAccess, AnAttachedActionRunsEachStepUntilItsBodyGoes) {
    eng::GameObject* car = object("Car", {0, 2, 0});
    auto* rb = body(car, false);
    box(car, {2, 1, 4});
    auto action = std::make_shared<CountingAction>();
    eng::physics::attachAction(*rb, action);
    steps(3);
    EXPECT_EQ(action->updates, 3);
    rb->mass = 1500; // rebuilt in place: the vehicle stays on
    steps(2);
    EXPECT_EQ(action->updates, 5);
    car->setActive(false);
    steps(2);
    EXPECT_EQ(action->updates, 5);
    EXPECT_EQ(action.use_count(), 1) << "the world let go of it with the body";
}

TEST_F(KitAccess, WheelRaysSkipTheVehicleAndTriggersAndMapBackToColliders) {
    eng::GameObject* road = ground();
    eng::GameObject* bay = object("Bay", {0, 0.1f, 0});
    box(bay, {4, 0.2f, 8}, true);
    eng::GameObject* car = object("Car", {0, 1, 0});
    auto* rb = body(car, false);
    box(car, {2, 1, 4});
    eng::physics::WorldRaycaster caster(*world, *rb);
    btVehicleRaycaster::btVehicleRaycasterResult result;
    // The ray starts inside the car's own box (y 0.5 to 1.5) and passes through the bay, so both
    // have to be skipped to reach the road.
    void* hit = caster.castRay(btVector3(0.8f, 1, 1.5f), btVector3(0.8f, -1, 1.5f), result);
    ASSERT_NE(hit, nullptr);
    // Bullet's convex ray cast is good to about a millimetre on a big box.
    EXPECT_NEAR(result.m_hitPointInWorld.y(), 0.0f, 2e-3f);
    // From y = 1 to y = -1 the road at 0 is halfway; the bay's top at 0.2 would give 0.4.
    EXPECT_NEAR(result.m_distFraction, 0.5f, 1e-3f);
    auto* object = static_cast<const btCollisionObject*>(hit);
    EXPECT_EQ(eng::physics::colliderOf(object), road->getComponent<eng::BoxCollider>());
    EXPECT_EQ(eng::physics::rigidbodyOf(eng::physics::bulletBody(*rb)), rb);
    engine.destroy(car);
    steps(1);
    EXPECT_EQ(caster.castRay(btVector3(0, 1, 0), btVector3(0, -1, 0), result), nullptr)
        << "a caster whose vehicle is gone casts nothing";
}

} // namespace
