// When memory runs out while the physics world makes a body, that body is left out with an
// error and the scene goes on; once memory is back, what was left out is made at the next
// step. Every allocation the world checks is made to fail in turn.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/BulletAccess.h"
#include "engine/physics/CheckedAllocation.h"
#include "engine/physics/CapsuleCollider.h"

using namespace physics_test;

namespace {

namespace detail = eng::physics::detail;

struct LiftShortage {
    ~LiftShortage() { detail::failAllocationsAfter(-1); }
};

// A floor, a crate that falls onto it, a compound of two boxes, a capsule and a trigger.
struct Yard {
    eng::Engine engine;
    eng::PhysicsWorld* world = nullptr;
    eng::GameObject* crate = nullptr;
    eng::Rigidbody* crateBody = nullptr;
    eng::Rigidbody* cartBody = nullptr;

    Yard() {
        engine.log().setPrinting(false);
        world = &eng::PhysicsWorld::install(engine);
        eng::GameObject* floor = engine.createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<eng::BoxCollider>()->setSize({40, 1, 40});
        crate = engine.createObject("Crate");
        crate->transform().setPosition({0, 3, 0});
        crateBody = crate->addComponent<eng::Rigidbody>();
        crate->addComponent<eng::BoxCollider>();
        eng::GameObject* cart = engine.createObject("Cart");
        cart->transform().setPosition({5, 1, 0});
        cartBody = cart->addComponent<eng::Rigidbody>();
        cart->addComponent<eng::BoxCollider>()->setSize({2, 0.5f, 1});
        eng::GameObject* seat = engine.createObject("Seat", cart);
        seat->transform().setLocalPosition({0, 0.5f, 0});
        seat->addComponent<eng::BoxCollider>();
        eng::GameObject* post = engine.createObject("Post");
        post->transform().setPosition({-5, 1, 0});
        post->addComponent<eng::CapsuleCollider>();
        eng::GameObject* bay = engine.createObject("Bay");
        bay->transform().setPosition({0, 1, 5});
        auto* zone = bay->addComponent<eng::BoxCollider>();
        zone->setSize({3, 2, 3});
        zone->setTrigger(true);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(eng::Time::kFixedDeltaTime);
    }
};

TEST(AllocationFailure, EachFailedAllocationLeavesOutOneBodyUntilMemoryIsBack) {
    LiftShortage lift;
    const int fullCount = [] {
        Yard yard;
        yard.steps(1);
        return yard.world->bodyCount();
    }();
    ASSERT_EQ(fullCount, 5);

    int failurePoints = 0;
    for (long successes = 0;; ++successes) {
        SCOPED_TRACE("allocations that succeed first: " + std::to_string(successes));
        Yard yard;
        detail::failAllocationsAfter(successes);
        yard.steps(5);
        const bool failed = yard.engine.log().count(eng::LogLevel::Error) > 0;
        detail::failAllocationsAfter(-1);
        if (!failed) {
            EXPECT_EQ(yard.world->bodyCount(), fullCount);
            break;
        }
        ++failurePoints;
        EXPECT_EQ(yard.engine.log().count(eng::LogLevel::Error), 1u) << "one error per scene";
        EXPECT_TRUE(yard.engine.log().contains("out of memory"));
        EXPECT_LT(yard.world->bodyCount(), fullCount);
        EXPECT_EQ(yard.world->stepCount(), 5);

        // Memory is back: the bodies that were left out come in, and the crate lands.
        yard.steps(90);
        EXPECT_EQ(yard.world->bodyCount(), fullCount);
        EXPECT_NE(eng::physics::bulletBody(*yard.crateBody), nullptr);
        EXPECT_NE(eng::physics::bulletBody(*yard.cartBody), nullptr);
        EXPECT_NEAR(yard.crate->transform().position().y, 0.5f, 0.05f);
        ASSERT_LT(successes, 200) << "the sweep never got past the yard's allocations";
    }
    // Registration, the body list, every Bullet object and shape, the compound's lists.
    EXPECT_GE(failurePoints, 10);
}

} // namespace
