// A scene change drops every body and starts a fresh Bullet world, but Bullet's pools for
// contact manifolds and collision algorithms (megabytes, sized for thousands of slots) carry
// nothing of a scene: they are made once per world and handed to the next scene whole.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/WorldImpl.h"

#include <LinearMath/btPoolAllocator.h>

#include <cstdlib>
#include <string>

using namespace physics_test;

namespace {

int bigBlocks = 0; // Bullet allocations of a megabyte or more since counting began

void* countingAlloc(std::size_t size) {
    if (size >= (std::size_t(1) << 20))
        ++bigBlocks;
    return std::malloc(size);
}
void countingFree(void* block) {
    std::free(block);
}

// Bullet's allocator hook for the length of a test, restored even when it fails.
struct CountBulletBlocks {
    CountBulletBlocks() {
        bigBlocks = 0;
        btAlignedAllocSetCustom(countingAlloc, countingFree);
    }
    ~CountBulletBlocks() { btAlignedAllocSetCustom(nullptr, nullptr); }
};

class ScenePoolsTest : public PhysicsFixture {
  protected:
    ScenePoolsTest() {
        engine.scenes().setLoader([](eng::Engine&, const std::string&) { return true; });
    }
    void reload() {
        engine.scenes().load("Test");
        engine.applyPendingScene();
    }
    // Crates dropped on the ground, left to land: contacts fill pool slots.
    void playCrates() {
        ground();
        for (int i = 0; i < 4; ++i) {
            eng::GameObject* crate = object("Crate", {i * 1.5f, 1.0f + i * 0.5f, 0});
            body(crate, false);
            box(crate, glm::vec3(1.0f));
        }
        steps(120);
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
    CountBulletBlocks count;
    for (int round = 0; round < 3; ++round) {
        ASSERT_GT(configuration().getPersistentManifoldPool()->getUsedCount(), 0) << round;
        ASSERT_GT(configuration().getCollisionAlgorithmPool()->getUsedCount(), 0) << round;
        reload();
        // The next scene starts with every slot free, as a new pool would.
        EXPECT_EQ(configuration().getPersistentManifoldPool()->getUsedCount(), 0) << round;
        EXPECT_EQ(configuration().getCollisionAlgorithmPool()->getUsedCount(), 0) << round;
        playCrates();
    }
    EXPECT_EQ(bigBlocks, 0) << "a scene change made Bullet's pools again";
}

} // namespace
