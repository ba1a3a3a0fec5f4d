/*
 * Checks which trigger callbacks arrive, in what order and how often, by letting TriggerRecorder
 * components count them while bodies enter, stay, leave, vanish or are destroyed halfway. A step
 * in which a body is inside gives a Stay, the first such step gives an Enter before it, and moving
 * out gives one Exit. A collider that is destroyed, disabled or deactivated sends no Exit.
 * Expected counts are therefore plain sums over steps, which need one physics step per frame.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include <glm/gtc/quaternion.hpp>

using namespace physics_test;

namespace {

class TriggerEvents : public PhysicsFixture {
  protected:
    // A 4 m static trigger cube at the origin that records what it hears.
    TriggerRecorder* trigger(glm::vec3 pos = {0, 0, 0}, glm::vec3 size = {4, 4, 4}) {
        // Kept in the fixture so a test can move, turn or scale the trigger after getting only its
        // recorder back.
        triggerObject = object("Bay", pos);
        box(triggerObject, size, true);
        return triggerObject->addComponent<TriggerRecorder>();
    }
    eng::GameObject* triggerObject = nullptr;
};

struct HoldCase {
    const char* name;
    int bodies;
    bool kinematic;
};

// Takes the trigger helper from the fixture and the case from gtest's parameter interface, so each
// HoldCase runs in a fresh engine.
class HeldInside : public TriggerEvents, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HeldInside, GivesOneEnterEachAndAStayPerStepForEveryBody) {
    const HoldCase& c = GetParam();
    TriggerRecorder* rec = trigger();
    for (int i = 0; i < c.bodies; ++i) {
        // Cubes at x = -0.5 and 1.0 span -1 to 0 and 0.5 to 1.5: both inside the trigger's ±2 and
        // clear of each other, so no contact pushes a dynamic one out.
        eng::GameObject* go = object("Car" + std::to_string(i), {i * 1.5f - 0.5f, 0, 0});
        // Gravity is off because there is no ground: a dynamic body would fall out of the trigger
        // and end the stays.
        body(go, c.kinematic, /*gravity=*/false);
        box(go, glm::vec3(1.0f));
    }
    // At 4 s this outlasts Bullet's default 2 s before a still body goes to sleep, so Stay must
    // not depend on the body being awake.
    steps(200);
    EXPECT_EQ(rec->enters, c.bodies);
    // The step that brings the Enter brings a Stay as well, so the total is 200 a body and not
    // 199.
    EXPECT_EQ(rec->stays, 200 * c.bodies);
    EXPECT_EQ(rec->exits, 0);
}

INSTANTIATE_TEST_SUITE_P(Bodies, HeldInside,
                         ::testing::Values(HoldCase{"OneKinematic", 1, true},
                                           HoldCase{"OneDynamic", 1, false},
                                           HoldCase{"TwoKinematic", 2, true},
                                           HoldCase{"TwoDynamic", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerEvents, ABodyThatLeavesGivesOneExitAndNothingAfter) {
    TriggerRecorder* rec = trigger();
    eng::GameObject* car = cube("Car", {0, 0, 0});
    steps(10);
    car->transform().setPosition({20, 0, 0});
    steps(10);
    EXPECT_EQ(rec->enters, 1);
    // The ten steps inside give ten stays; the step that reports the Exit adds none.
    EXPECT_EQ(rec->stays, 10);
    EXPECT_EQ(rec->exits, 1);
    ASSERT_FALSE(rec->seen.empty());
    EXPECT_EQ(rec->seen.back(), "exit Car/Untagged");
}

TEST_F(TriggerEvents, ATriggerMovedOntoABodyCatchesItInTheNextStep) {
    TriggerRecorder* rec = trigger({50, 0, 0});
    cube("Car", {0, 0, 0});
    steps(3);
    EXPECT_EQ(rec->enters, 0);
    // Here the trigger moves and the body stands still, so the overlap has to be found from the
    // trigger's side too.
    triggerObject->transform().setPosition({0.5f, 0, 0});
    steps(1);
    EXPECT_EQ(rec->enters, 1);
    EXPECT_EQ(rec->stays, 1);
}

TEST_F(TriggerEvents, ATriggerRescaledEveryFrameContainsWhatTheScaledBoxCovers) {
    // The bay's base box is a 10 cm slab; its scale makes it 3 x 2.5 x 6 m.
    TriggerRecorder* rec = trigger({0, 0, 0}, {0.1f, 0.005f, 0.1f});
    // Scaled, the bay is 0.1 * 60 = 6 m long and reaches z = 3. This cube ends at 2.5 and is
    // inside; the next begins at 3.5 and is not.
    cube("Inside", {0, 0.5f, 2.0f});
    cube("Beyond", {0, 0.5f, 4.0f});
    for (int i = 0; i < 20; ++i) {
        // The scale is written again each frame with the same value. That must not restart the
        // overlap, or enters would grow beyond 1.
        triggerObject->transform().setLocalScale({30, 500, 60});
        steps(1);
    }
    EXPECT_EQ(rec->enters, 1);
    EXPECT_EQ(rec->stays, 20);
    ASSERT_FALSE(rec->seen.empty());
    EXPECT_EQ(rec->seen.front(), "enter Inside/Untagged");
    // Longer bay: now both fit.
    triggerObject->transform().setLocalScale({30, 500, 100});
    // Now 0.1 * 100 = 10 m reaches z = 5, past the far cube's end at 4.5. A total of 2 also shows
    // that the first cube did not enter again.
    steps(1);
    EXPECT_EQ(rec->enters, 2);
}

TEST_F(TriggerEvents, OnlyTrueOverlapsCountNotBoundingBoxes) {
    // Turned 45 degrees, the trigger's bounding box reaches a corner its box does not.
    TriggerRecorder* rec = trigger();
    // The turned box's bounds reach 2 * 1.414 = 2.83 along x and z, so they overlap the cube,
    // which starts at 1.9. Along the diagonal the cube's nearest edge is 1.9 * 1.414 = 2.69 from
    // the centre, beyond the box's face at 2.
    triggerObject->transform().setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    cube("Corner", {2.4f, 0, 2.4f});
    steps(5);
    EXPECT_EQ(rec->enters, 0);
    EXPECT_EQ(rec->stays, 0);
}

TEST_F(TriggerEvents, StaticGeometryAndTheTriggersOwnBodyAreNotReported) {
    TriggerRecorder* rec = trigger();
    // The wall has no rigidbody, so it counts as static geometry and stays unreported although it
    // stands in the middle of the trigger.
    eng::GameObject* wall = object("Wall", {0, 0, 0});
    box(wall, {1, 1, 1});
    // A traffic car with a sensor box on itself must not sense its own body.
    eng::GameObject* traffic = cube("Traffic", {30, 0, 0});
    // This box sits on the same object as the cube's body and solid box and encloses that box
    // entirely, so only the shared body keeps it from reporting.
    box(traffic, {3, 2, 6}, true);
    auto* sensor = traffic->addComponent<TriggerRecorder>();
    steps(5);
    EXPECT_EQ(rec->stays, 0);
    EXPECT_EQ(sensor->stays, 0);
}

TEST_F(TriggerEvents, TheOtherIsTheChildColliderAndBothSidesHear) {
    TriggerRecorder* bay = trigger();
    eng::GameObject* car = object("Car", {0, 0, 0});
    body(car, false, false);
    auto* carHears = car->addComponent<TriggerRecorder>();
    eng::GameObject* shell = object("Body", {0, 0, 0}, car);
    shell->setTag("body");
    box(shell, {1.5f, 1, 3});
    auto* shellHears = shell->addComponent<TriggerRecorder>();
    eng::GameObject* mirror = object("Mirror", {10, 0, 0}, car); // on the car, far outside the bay
    box(mirror, {0.2f, 0.2f, 0.2f});
    steps(2);
    // Overlap is judged for each collider, not for the whole body: the mirror has no entry. The
    // list also fixes the order, with Enter ahead of the first Stay.
    EXPECT_EQ(bay->seen,
              (std::vector<std::string>{"enter Body/body", "stay Body/body", "stay Body/body"}));
    // The car's own object and the collider's object both hear about the bay.
    EXPECT_EQ(carHears->enters, 1);
    EXPECT_EQ(carHears->stays, 2);
    EXPECT_EQ(shellHears->enters, 1);
    ASSERT_FALSE(carHears->seen.empty());
    EXPECT_EQ(carHears->seen.front(), "enter Bay/Untagged");
}

TEST_F(TriggerEvents, TheRigidbodyASensorRidesOnHearsItsEvents) {
    // A traffic car whose sensor sits on a child: the car's script hears the sensor's events.
    eng::GameObject* traffic = cube("Traffic", {0, 0, 0});
    auto* script = traffic->addComponent<TriggerRecorder>();
    // The sensor spans z = 3 to 7, clear of the traffic cube, which ends at 0.5, so only the
    // Player cube at z = 5 is inside it.
    eng::GameObject* sensor = object("Sensor", {0, 0, 5}, traffic);
    box(sensor, {3, 2, 4}, true);
    cube("Player", {0, 0, 5});
    steps(1);
    EXPECT_EQ(script->seen,
              (std::vector<std::string>{"enter Player/Untagged", "stay Player/Untagged"}));
}

// Ways for a collider to vanish without moving out. The first three act on the collider or its
// object, the last on the parent that carries the rigidbody.
enum class Gone { Destroyed, Deactivated, ColliderDisabled, RigidbodyObjectDeactivated };

class LeavesSilently : public TriggerEvents, public ::testing::WithParamInterface<Gone> {};

// Unlike a body that moves away, a collider that ceases to exist or to be active gives no Exit, so
// a script that counts occupants cannot rely on Enter and Exit balancing.
TEST_P(LeavesSilently, AColliderGoneWhileInsideSendsNothingMore) {
    TriggerRecorder* rec = trigger();
    eng::GameObject* car = object("Car", {0, 0, 0});
    body(car, true);
    eng::GameObject* shell = object("Body", {0, 0, 0}, car);
    auto* collider = box(shell, {1, 1, 1});
    steps(5);
    switch (GetParam()) {
    case Gone::Destroyed:
        engine.destroy(shell);
        break;
    case Gone::Deactivated:
        shell->setActive(false);
        break;
    case Gone::ColliderDisabled:
        collider->setEnabled(false);
        break;
    case Gone::RigidbodyObjectDeactivated:
        car->setActive(false);
        break;
    }
    steps(5);
    EXPECT_EQ(rec->enters, 1);
    // All five stays come from the steps before the change; the five after it add none.
    EXPECT_EQ(rec->stays, 5);
    EXPECT_EQ(rec->exits, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavesSilently,
                         ::testing::Values(Gone::Destroyed, Gone::Deactivated,
                                           Gone::ColliderDisabled,
                                           Gone::RigidbodyObjectDeactivated));

TEST_F(TriggerEvents, AColliderDestroyedInACallbackHearsNoMoreThatStep) {
    // The bay's script destroys the car on entry: no Stay may follow for it in that step,
    // neither for the bay nor for the car's own scripts.
    struct Crusher : eng::Behaviour {
        void onTriggerEnter(eng::Collider& other) override {
            engine().destroy(&other.gameObject());
        }
    };
    triggerObject = object("Bay", {0, 0, 0});
    // The crusher has to be added before the recorder: callbacks reach the bay's components in
    // that order, and the other way round the recorder would count an Enter before the car is
    // destroyed.
    triggerObject->addComponent<Crusher>();
    box(triggerObject, {4, 4, 4}, true);
    auto* rec = triggerObject->addComponent<TriggerRecorder>();
    struct Ears : eng::Behaviour {
        // The count lives outside the component because Ears is destroyed with the car, and the
        // test still has to read it afterwards.
        int* heard = nullptr;
        void onTriggerEnter(eng::Collider&) override { ++*heard; }
        void onTriggerStay(eng::Collider&) override { ++*heard; }
    };
    int carHeard = 0;
    cube("Car", {0, 0, 0})->addComponent<Ears>()->heard = &carHeard;
    steps(3);
    EXPECT_EQ(rec->enters, 0); // the crusher came first on the bay's object
    EXPECT_EQ(rec->stays, 0);
    EXPECT_EQ(carHeard, 0);
}

TEST_F(TriggerEvents, AReactivatedColliderEntersAgain) {
    TriggerRecorder* rec = trigger();
    eng::GameObject* car = cube("Car", {0, 0, 0});
    steps(2);
    car->setActive(false);
    steps(2);
    car->setActive(true);
    steps(2);
    // One Enter for each time the car becomes active. With no Exit between them, two Enters in a
    // row for the same collider are normal.
    EXPECT_EQ(rec->enters, 2);
    // Two steps before the pause and two after it; the two inactive steps add nothing.
    EXPECT_EQ(rec->stays, 4);
    EXPECT_EQ(rec->exits, 0);
}

TEST_F(TriggerEvents, AFailingCallbackIsLoggedAndTheOthersStillHear) {
    struct Broken : eng::Behaviour {
        void onTriggerStay(eng::Collider&) override {
            throw eng::MissingReference("Gameplay_panel", "is not set");
        }
    };
    triggerObject = object("Bay", {0, 0, 0});
    box(triggerObject, {4, 4, 4}, true);
    triggerObject->addComponent<Broken>();
    // Added after Broken, so the recorder would miss its Stay if the exception ended the round of
    // callbacks.
    auto* rec = triggerObject->addComponent<TriggerRecorder>();
    cube("Car", {0, 0, 0});
    steps(3);
    EXPECT_EQ(rec->stays, 3);
    // One error for each of the three steps: the throwing script is neither switched off nor
    // logged just once.
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 3u);
    EXPECT_TRUE(engine.log().contains("onTriggerStay"));
    EXPECT_TRUE(engine.log().contains("Gameplay_panel"));
}

} // namespace
