// Static geometry is only looked at again when its tree or its own fields change, so every
// kind of change has to reach Bullet: a parent that moves, a new size or centre with nothing
// else moving, a move to another tree, and a tree whose root died after the wall left it.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"

#include <functional>

using namespace physics_test;

namespace {

// Runs a change once, in the middle of a frame: after that frame's step, before its end.
class MidFrame : public eng::Behaviour {
  public:
    std::function<void()> change;
    void update() override {
        if (auto run = std::move(change)) {
            change = nullptr;
            run();
        }
    }
};

class StaticFollow : public PhysicsFixture {
  protected:
    // The height of the first thing a ray straight down at x meets, or -1 for nothing.
    float topAt(float x) {
        eng::RaycastHit hit;
        return world->raycast({x, 50, 0}, {x, -50, 0}, hit) ? hit.point.y : -1.0f;
    }
};

TEST_F(StaticFollow, AWallFollowsEveryChangeOfItsTreeAndItsShape) {
    eng::GameObject* yardA = object("YardA", {0, 0, 0});
    eng::GameObject* yardB = object("YardB", {-30, 0, 0});
    eng::GameObject* wallObject = object("Wall", {0, 0, 0}, yardA);
    eng::BoxCollider* wall = box(wallObject, {2, 2, 2});
    auto* hook = object("Hook", {100, 0, 0})->addComponent<MidFrame>();
    steps(2);
    EXPECT_NEAR(topAt(0), 1.0f, 1e-4f);

    yardA->transform().setPosition({20, 0, 0});
    EXPECT_EQ(topAt(0), -1.0f);
    EXPECT_NEAR(topAt(20), 1.0f, 1e-4f);
    steps(2);
    EXPECT_NEAR(topAt(20), 1.0f, 1e-4f);

    wall->setSize({2, 6, 2});
    EXPECT_NEAR(topAt(20), 3.0f, 1e-4f);
    wall->setCenter({0, 1, 0});
    EXPECT_NEAR(topAt(20), 4.0f, 1e-4f);
    yardA->transform().setLocalScale({1, 2, 1});
    EXPECT_NEAR(topAt(20), 8.0f, 1e-4f);

    // Off to the other yard, keeping its local place, and the old yard gone before the world
    // looks again.
    hook->change = [&] {
        wallObject->transform().setParent(&yardB->transform(), false);
        engine.destroy(yardA);
    };
    steps(1);
    steps(1);
    EXPECT_EQ(topAt(20), -1.0f);
    EXPECT_NEAR(topAt(-30), 4.0f, 1e-4f);
    yardB->transform().setPosition({-40, 0, 0});
    steps(1);
    EXPECT_EQ(topAt(-30), -1.0f);
    EXPECT_NEAR(topAt(-40), 4.0f, 1e-4f);
}

// Still walls are passed by a whole yard at a time while the yard's root stands still: a wall
// that changed yards must be passed by with its new yard, not with the old one that stays.
TEST_F(StaticFollow, AWallThatChangedYardsFollowsTheNewYardWhileTheOldOneStandsStill) {
    eng::GameObject* yardA = object("YardA", {0, 0, 0});
    eng::GameObject* yardB = object("YardB", {-30, 0, 0});
    box(object("StaysInA", {10, 0, 0}, yardA), {2, 2, 2});
    box(object("StaysInB", {-20, 0, 0}, yardB), {2, 2, 2});
    eng::GameObject* wallObject = object("Wall", {0, 0, 0}, yardA);
    box(wallObject, {2, 2, 2});
    steps(3);
    ASSERT_NEAR(topAt(0), 1.0f, 1e-4f);

    wallObject->transform().setParent(&yardB->transform(), true);
    steps(3);
    EXPECT_NEAR(topAt(0), 1.0f, 1e-4f);
    yardB->transform().setPosition({-25, 0, 0});
    steps(1);
    EXPECT_EQ(topAt(0), -1.0f);
    EXPECT_NEAR(topAt(5), 1.0f, 1e-4f);
    EXPECT_NEAR(topAt(-15), 1.0f, 1e-4f);
    EXPECT_NEAR(topAt(10), 1.0f, 1e-4f);
    yardA->transform().setPosition({5, 0, 0});
    steps(1);
    EXPECT_NEAR(topAt(15), 1.0f, 1e-4f);
    EXPECT_NEAR(topAt(5), 1.0f, 1e-4f);
}

// A wall that has stood still for a while is checked in short: whatever takes it out of the
// solid world must still do so at once, for rays in the same frame and for the next step.
TEST_F(StaticFollow, ASettledWallStopsBlockingTheMomentItIsTakenAway) {
    struct Case {
        const char* what;
        std::function<void(eng::Engine&, eng::BoxCollider&)> takeAway;
    };
    const Case cases[] = {
        {"collider destroyed", [](eng::Engine& e, eng::BoxCollider& c) { e.destroy(&c); }},
        {"object destroyed",
         [](eng::Engine& e, eng::BoxCollider& c) { e.destroy(&c.gameObject()); }},
        {"collider disabled", [](eng::Engine&, eng::BoxCollider& c) { c.setEnabled(false); }},
        {"object deactivated",
         [](eng::Engine&, eng::BoxCollider& c) { c.gameObject().setActive(false); }},
        {"turned into a trigger", [](eng::Engine&, eng::BoxCollider& c) { c.setTrigger(true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        eng::Engine e;
        e.log().setPrinting(false);
        eng::PhysicsWorld& w = eng::PhysicsWorld::install(e);
        eng::GameObject* go = e.createObject("Wall");
        auto* wall = go->addComponent<eng::BoxCollider>();
        wall->setSize({2, 2, 2});
        auto top = [&w] {
            eng::RaycastHit hit;
            return w.raycast({0, 50, 0}, {0, -50, 0}, hit) ? hit.point.y : -1.0f;
        };
        for (int i = 0; i < 3; ++i)
            e.frame(eng::Time::kFixedDeltaTime);
        ASSERT_NEAR(top(), 1.0f, 1e-4f);
        k.takeAway(e, *wall);
        EXPECT_EQ(top(), -1.0f);
        e.frame(eng::Time::kFixedDeltaTime);
        EXPECT_EQ(top(), -1.0f);
    }
}

// A wall destroyed while it is still registered (it leaves at the end of the frame) is no
// longer alive: Bullet must let go of it at the next sync of the same frame, not a frame later.
TEST_F(StaticFollow, ASettledWallDestroyedMidFrameLeavesBulletAtTheNextSync) {
    struct Case {
        const char* what;
        std::function<void(eng::Engine&, eng::BoxCollider&)> destroy;
    };
    const Case cases[] = {
        {"collider", [](eng::Engine& e, eng::BoxCollider& c) { e.destroy(&c); }},
        {"object", [](eng::Engine& e, eng::BoxCollider& c) { e.destroy(&c.gameObject()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        eng::Engine e;
        e.log().setPrinting(false);
        eng::PhysicsWorld& w = eng::PhysicsWorld::install(e);
        eng::BoxCollider* wall = e.createObject("Wall")->addComponent<eng::BoxCollider>();
        eng::BoxCollider* other = e.createObject("Other")->addComponent<eng::BoxCollider>();
        other->gameObject().transform().setPosition({10, 0, 0});
        for (int i = 0; i < 3; ++i)
            e.frame(eng::Time::kFixedDeltaTime);
        w.flush();
        ASSERT_EQ(w.bodyCount(), 2);
        k.destroy(e, *wall);
        w.flush();
        EXPECT_EQ(w.bodyCount(), 1);
    }
}

// Each kind of collider has its own size fields, and a write to any of them reaches a settled one.
TEST_F(StaticFollow, ASettledBallAndCapsuleFollowANewSize) {
    eng::GameObject* ballObject = object("Ball", {0, 0, 0});
    auto* ball = ballObject->addComponent<eng::SphereCollider>();
    ball->setRadius(1.0f);
    eng::GameObject* postObject = object("Post", {10, 0, 0});
    auto* post = postObject->addComponent<eng::CapsuleCollider>();
    post->setRadius(0.5f);
    post->setHeight(2.0f);
    steps(3);
    ASSERT_NEAR(topAt(0), 1.0f, 1e-3f);
    ASSERT_NEAR(topAt(10), 1.0f, 1e-3f);

    ball->setRadius(2.0f);
    post->setHeight(4.0f);
    EXPECT_NEAR(topAt(0), 2.0f, 1e-3f);
    EXPECT_NEAR(topAt(10), 2.0f, 1e-3f);
    steps(2);
    post->setRadius(1.5f); // a capsule shorter than its ball is the ball
    post->setHeight(1.0f);
    EXPECT_NEAR(topAt(10), 1.5f, 1e-3f);
}

// The world keeps what it checks of each still body in a list beside its bodies: bodies that
// leave or join ahead of a settled wall must not leave the wall checked as some other body.
TEST_F(StaticFollow, SettledWallsFollowAfterBodiesAheadOfThemComeAndGo) {
    std::vector<eng::GameObject*> early;
    for (int i = 0; i < 3; ++i)
        box(early.emplace_back(object("Early" + std::to_string(i), {-20.0f - 5.0f * i, 0, 0})),
            {2, 2, 2});
    eng::GameObject* wallObject = object("Wall", {0, 0, 0});
    eng::BoxCollider* wall = box(wallObject, {2, 2, 2});
    eng::GameObject* postObject = object("Post", {10, 0, 0});
    eng::BoxCollider* post = box(postObject, {2, 2, 2});
    steps(3);
    ASSERT_NEAR(topAt(0), 1.0f, 1e-4f);

    engine.destroy(early[0]);
    early[1]->getComponent<eng::BoxCollider>()->setEnabled(false);
    steps(2);
    wall->setSize({2, 6, 2});
    postObject->transform().setPosition({15, 0, 0});
    steps(1);
    EXPECT_NEAR(topAt(0), 3.0f, 1e-4f);
    EXPECT_EQ(topAt(10), -1.0f);
    EXPECT_NEAR(topAt(15), 1.0f, 1e-4f);
    EXPECT_EQ(topAt(-20), -1.0f);
    EXPECT_EQ(topAt(-25), -1.0f);

    // One comes back ahead of them and a new one is made: the two still follow.
    early[1]->getComponent<eng::BoxCollider>()->setEnabled(true);
    box(object("Late", {30, 0, 0}), {2, 2, 2});
    steps(2);
    post->setSize({2, 4, 2});
    wallObject->transform().setPosition({5, 0, 0});
    steps(1);
    EXPECT_EQ(topAt(0), -1.0f);
    EXPECT_NEAR(topAt(5), 3.0f, 1e-4f);
    EXPECT_NEAR(topAt(15), 2.0f, 1e-4f);
    EXPECT_NEAR(topAt(-25), 1.0f, 1e-4f);
    EXPECT_NEAR(topAt(30), 1.0f, 1e-4f);
}

} // namespace
