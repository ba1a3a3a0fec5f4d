// A scene change drops every body and starts a fresh Bullet world, but Bullet's pools for
// contact manifolds and collision algorithms carry nothing of a scene: they are made once and
// handed to the next scene whole. They are small, so a busy scene overflows them onto the heap.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/WorldImpl.h"

#include <LinearMath/btPoolAllocator.h>

#include <string>

using namespace physics_test;

namespace {

class ScenePoolsTest : public PhysicsFixture {
  protected:
    ScenePoolsTest() {
        engine.scenes().setLoader([](eng::Engine&, const std::string&) { return true; });
    }
    void reload() {
        engine.scenes().load("Test");
        engine.applyPendingScene();
    }
    // Crates dropped side by side on the ground, left to land: contacts fill pool slots.
    std::vector<eng::GameObject*> playCrates(int count = 4) {
        ground();
        std::vector<eng::GameObject*> crates;
        for (int i = 0; i < count; ++i) {
            eng::GameObject* crate = object("Crate", {(i % 25) * 1.5f, 1.0f, (i / 25) * 1.5f});
            body(crate, false);
            box(crate, glm::vec3(1.0f));
            crates.push_back(crate);
        }
        steps(120);
        return crates;
    }
    btCollisionConfiguration& configuration() {
        auto* dispatcher =
            static_cast<btCollisionDispatcher*>(world->impl().world().getDispatcher());
        return *dispatcher->getCollisionConfiguration();
    }
};

TEST_F(ScenePoolsTest, SceneChangesReuseBulletsPoolsAndGetEverySlotBack) {
    reload();
    playCrates();
    const unsigned char* manifolds = configuration().getPersistentManifoldPool()->getPoolAddress();
    const unsigned char* algorithms = configuration().getCollisionAlgorithmPool()->getPoolAddress();
    for (int round = 0; round < 3; ++round) {
        ASSERT_GT(configuration().getPersistentManifoldPool()->getUsedCount(), 0) << round;
        ASSERT_GT(configuration().getCollisionAlgorithmPool()->getUsedCount(), 0) << round;
        reload();
        // The next scene starts with every slot free, as a new pool would.
        EXPECT_EQ(configuration().getPersistentManifoldPool()->getUsedCount(), 0) << round;
        EXPECT_EQ(configuration().getCollisionAlgorithmPool()->getUsedCount(), 0) << round;
        EXPECT_EQ(configuration().getPersistentManifoldPool()->getPoolAddress(), manifolds);
        EXPECT_EQ(configuration().getCollisionAlgorithmPool()->getPoolAddress(), algorithms);
        playCrates();
    }
}

TEST_F(ScenePoolsTest, ContactsBeyondThePoolStillHoldBodiesUp) {
    reload();
    const int pool = configuration().getPersistentManifoldPool()->getMaxCount();
    std::vector<eng::GameObject*> crates = playCrates(pool + 50);
    EXPECT_EQ(configuration().getPersistentManifoldPool()->getFreeCount(), 0);
    for (eng::GameObject* crate : crates)
        ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << crate->name();
    // Slots from the heap go back to it when the scene ends; the pool's own all come back.
    reload();
    EXPECT_EQ(configuration().getPersistentManifoldPool()->getUsedCount(), 0);
}

} // namespace
