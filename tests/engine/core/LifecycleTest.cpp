/*
 * Drives a real Engine frame by frame with Recorder components and compares the journal they write
 * with the exact order of lifecycle calls. Each test sets up objects, runs frames or flips a
 * state, then checks the lines added since the last clear. Entries have the form "label:hook", so
 * one list shows both the order of hooks and the order of objects. The fixture owns journal and
 * engine, and recorders added by addRecorder write straight to that journal. A copy made from a
 * template has no journal pointer of its own and reaches the same one through
 * Recorder::sharedJournal.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using namespace test;
using eng::Engine;
using eng::GameObject;

namespace {

// Shorter than a fixed step of 1/50 s, so some frames run no fixedUpdate at all. Tests about
// per-frame order therefore filter that hook out.
constexpr float kFrame = 1.0f / 60.0f;

struct Lifecycle : ::testing::Test {
    Journal j; // outlives the engine, whose teardown still writes to it
    Engine engine;
    void SetUp() override {
        Recorder::sharedJournal = &j;
        engine.log().setPrinting(false);
        engine.registry().add<Recorder>("Recorder");
    }
    // Runs before the members are destroyed, so a recorder that relies on the shared pointer
    // writes nothing during engine teardown, while one with its own pointer still writes to j.
    void TearDown() override { Recorder::sharedJournal = nullptr; }
};

TEST_F(Lifecycle, BuildAwakesInCreationOrderThenStartsBeforeFirstUpdate) {
    engine.beginBuild();
    GameObject* a = engine.createObject("A");
    addRecorder(*a, j, "a");
    GameObject* hidden = engine.createObject("Hidden");
    // Made inactive before the recorder is added, so no "hidden" line turns up at endBuild or in
    // the frame after it.
    hidden->setActive(false);
    addRecorder(*hidden, j, "hidden");
    GameObject* b = engine.createObject("B", a);
    addRecorder(*b, j, "b");
    EXPECT_TRUE(j.empty()) << "nothing runs while the build is open";
    engine.endBuild();
    EXPECT_EQ(j, (Journal{"a:awake", "a:onEnable", "b:awake", "b:onEnable"}));
    j.clear();
    engine.frame(kFrame);
    EXPECT_EQ(without(j, {"fixedUpdate"}),
              (Journal{"a:start", "b:start", "a:update", "b:update", "a:lateUpdate", "b:lateUpdate"}));
}

TEST_F(Lifecycle, FirstActivationAwakesInsideSetActiveAndStartsBeforeItsFirstUpdate) {
    GameObject* go = engine.createObject("Late");
    go->setActive(false);
    // The child is active itself and is held back only by its inactive parent, so activating the
    // parent has to wake both.
    GameObject* child = engine.createObject("Child", go);
    addRecorder(*go, j, "late");
    addRecorder(*child, j, "child");
    engine.frame(kFrame);
    EXPECT_TRUE(j.empty());

    go->setActive(true);
    EXPECT_EQ(j, (Journal{"late:awake", "late:onEnable", "child:awake", "child:onEnable"}));
    j.clear();
    go->setActive(false);
    EXPECT_EQ(j, (Journal{"late:onDisable", "child:onDisable"}));
    j.clear();
    go->setActive(true);
    EXPECT_EQ(j, (Journal{"late:onEnable", "child:onEnable"})) << "awake runs once only";
    j.clear();
    engine.frame(kFrame);
    // The start owed since the first activation survives being switched off and on, and runs once,
    // for parent and child, before either one updates.
    EXPECT_EQ(without(j, {"fixedUpdate", "lateUpdate"}),
              (Journal{"late:start", "child:start", "late:update", "child:update"}));
}

TEST_F(Lifecycle, InstantiateDuringUpdateAwakesInsideTheCallAndUpdatesNextFrame) {
    GameObject* tmpl = engine.createTemplate("Tmpl");
    // The label is a registered field, so the instantiated copy reports as "copy" too. The
    // template itself never writes a line.
    addRecorder(*tmpl, j, "copy");
    GameObject* spawner = engine.createObject("Spawner");
    Recorder* s = addRecorder(*spawner, j, "spawner");
    bool spawned = false;
    s->onUpdate = [&](Recorder& self) {
        // Without this guard the second frame would instantiate another copy and add its lines to
        // the journal.
        if (spawned) return;
        spawned = true;
        self.journal->push_back("instantiate");
        self.engine().instantiate(*tmpl);
        self.journal->push_back("instantiated");
    };
    engine.frame(kFrame);
    Journal first = without(j, {"fixedUpdate", "lateUpdate"});
    EXPECT_EQ(first, (Journal{"spawner:awake", "spawner:onEnable", "spawner:start", "spawner:update", "instantiate",
                              "copy:awake", "copy:onEnable", "instantiated"}));
    j.clear();
    engine.frame(kFrame);
    // Pending starts run ahead of the updates, so the copy's start comes before the update of the
    // older spawner.
    EXPECT_EQ(without(j, {"fixedUpdate", "lateUpdate"}), (Journal{"copy:start", "spawner:update", "copy:update"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    GameObject* go = engine.createObject("Doomed");
    GameObject* child = engine.createObject("Child", go);
    Recorder* r = addRecorder(*go, j, "doomed");
    addRecorder(*child, j, "child");
    eng::Ref<GameObject> ref(go);
    engine.frame(kFrame);
    j.clear();
    // Destroys its own object from inside update, the case where an immediate delete would pull
    // the running component away.
    r->onUpdate = [&](Recorder& self) { self.engine().destroy(&self.gameObject()); };
    engine.frame(kFrame);
    // Both objects still finish this frame's update and lateUpdate. Then the whole branch is
    // disabled, parent first, before the first onDestroy runs.
    EXPECT_EQ(without(j, {"fixedUpdate"}),
              (Journal{"doomed:update", "child:update", "doomed:lateUpdate", "child:lateUpdate", "doomed:onDisable",
                       "child:onDisable", "doomed:onDestroy", "child:onDestroy"}));
    EXPECT_FALSE(ref) << "the Ref reads empty once its target is gone";
    EXPECT_EQ(engine.scene().objects().size(), 0u);
    engine.destroy(ref.get()); // an empty reference: nothing happens
    engine.frame(kFrame);
}

TEST_F(Lifecycle, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
    GameObject* go = engine.createObject("Clock");
    addRecorder(*go, j, "c");
    // 60 frames of 1/60 s make one second of game time, which holds 1 / 0.02 = 50 fixed steps.
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    EXPECT_EQ(engine.time().fixedStepCount(), 50) << "50 steps a second";
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-5);
    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    EXPECT_EQ(engine.time().fixedStepCount(), 50);
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-5) << "game time stands still";
    // Unscaled time ignores the scale: 60 frames before the stop and 60 after it make 2 seconds.
    EXPECT_NEAR(engine.time().unscaledTime(), 2.0, 1e-5);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
}

TEST_F(Lifecycle, FindWithTagSeesActiveObjectsOnly) {
    GameObject* a = engine.createObject("A");
    a->setTag("Player");
    GameObject* b = engine.createObject("B");
    b->setTag("Player");
    // With two active matches the one created first is returned.
    EXPECT_EQ(engine.findWithTag("Player"), a);
    a->setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), b);
    b->setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    engine.createTemplate("T")->setTag("Player");
    EXPECT_EQ(engine.findWithTag("Player"), nullptr) << "templates are never found";
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    GameObject* go = engine.createObject("A");
    // The open build holds awake back until setEnabled(false) has been applied. Otherwise the
    // component could be enabled before the test disables it.
    engine.beginBuild();
    Recorder* r = addRecorder(*go, j, "r");
    r->setEnabled(false);
    engine.endBuild();
    engine.frame(kFrame);
    EXPECT_EQ(j, (Journal{"r:awake"}));
    j.clear();
    r->setEnabled(true);
    EXPECT_EQ(j, (Journal{"r:onEnable"}));
    engine.frame(kFrame);
    // The journal was not cleared after the previous check, so this onEnable is the same line as
    // before and not a second call.
    EXPECT_EQ(without(j, {"fixedUpdate", "lateUpdate"}), (Journal{"r:onEnable", "r:start", "r:update"}));
}

} // namespace
