/*
 * Checks how object trees are copied and re-parented. One test builds a template with a reference
 * inside its tree and one leading out of it, copies it, then copies the live copy. The other moves
 * a parent under a child placed in world space and follows where the child ends up.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using namespace test;
using eng::Engine;
using eng::GameObject;

namespace {

TEST(Instantiate, CopiesAtTheOriginalsPlaceWithReferencesIntoTheCopy) {
    // Declared before the engine, so it is destroyed after the recorders that write to it.
    Journal j;
    Engine engine;
    engine.log().setPrinting(false);
    engine.registry().add<Recorder>("Recorder");
    Recorder::sharedJournal = &j;
    GameObject* outside = engine.createObject("Outside");

    GameObject* car = engine.createTemplate("Car");
    car->setTag("Player");
    car->transform().setLocalPosition({10, 0, 5});
    car->transform().setLocalEulerAngles({0, 90, 0});
    GameObject* body = engine.createTemplate("Body", car);
    body->setTag("body");
    Recorder* r = addRecorder(*car, j, "car");
    r->target = body;
    r->values = {1, 2, 3};
    Recorder* r2 = addRecorder(*body, j, "body");
    r2->target = outside;
    EXPECT_TRUE(j.empty()) << "templates never wake";

    GameObject* copy = engine.instantiate(*car);
    ASSERT_NE(copy, car);
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_FLOAT_EQ(copy->transform().position().x, 10.0f);
    // A yaw of 90 degrees turns forward from +z to +x, so a dot product of 1 shows the rotation
    // was copied.
    EXPECT_NEAR(glm::dot(copy->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
    auto* rc = copy->getComponent<Recorder>();
    GameObject* copyBody = copy->find("Body");
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(rc->target.get(), copyBody) << "inside the tree: points into the copy";
    EXPECT_EQ(copyBody->getComponent<Recorder>()->target.get(), outside) << "outside: unchanged";
    EXPECT_EQ(rc->values, (eng::List<int>{1, 2, 3}));
    // The whole journal is compared: one awake and one onEnable for each copied recorder, the
    // parent's pair before the child's.
    EXPECT_EQ(j, (Journal{"car:awake", "car:onEnable", "body:awake", "body:onEnable"}));

    GameObject* second = engine.instantiate(*copy);
    EXPECT_EQ(second->getComponent<Recorder>()->target.get(), second->find("Body")) << "a live object copies too";
    // The two are copy and second; the template has the same tag but is not found.
    EXPECT_EQ(engine.findAllWithTag("Player").size(), 2u);
    // The static pointer outlives this test's local journal, so it is cleared before the journal
    // goes.
    Recorder::sharedJournal = nullptr;
}

TEST(Instantiate, TransformParentingKeepsWorldPlacement) {
    Engine engine;
    GameObject* parent = engine.createObject("P");
    parent->transform().setLocalPosition({5, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    GameObject* child = engine.createObject("C");
    child->transform().setPosition({5, 0, 3});
    child->transform().setParent(&parent->transform());
    // Under a parent at (5,0,0) yawed by 90 degrees, the child's local position has to become
    // (-3,0,0) to stay put. Moving the parent to the origin then carries it to (0,0,3).
    EXPECT_NEAR(glm::distance(child->transform().position(), glm::vec3(5, 0, 3)), 0.0f, 1e-5f);
    parent->transform().setLocalPosition({0, 0, 0});
    EXPECT_NEAR(glm::distance(child->transform().position(), glm::vec3(0, 0, 3)), 0.0f, 1e-5f);
    EXPECT_EQ(child->path(), "P/C");
    EXPECT_EQ(engine.scene().find("P/C"), child);
    EXPECT_EQ(engine.scene().findByTail("C").size(), 1u);
    child->transform().lookAt({0, 0, 10});
    // From (0,0,3) the target lies along world +z, so the parent's yaw must not leak into the
    // result.
    EXPECT_NEAR(glm::dot(child->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
}

} // namespace
