/*
 * Checks that scene loads and reloads are only requests until the end of the frame, when the old
 * scene is torn down and the loader builds the new one. The loader numbers the recorder labels by
 * build, so the journal tells the two builds of one scene apart.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using namespace test;
using eng::Engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(SceneChange, ReloadAtTheEndOfTheFrameStartsTheSceneAfresh) {
    // Declared before the engine and so destroyed after it, because recorders may still write here
    // while the engine shuts down.
    Journal j;
    Engine engine;
    engine.log().setPrinting(false);
    engine.registry().add<Recorder>("Recorder");
    int builds = 0;
    engine.scenes().setLoader([&](Engine& e, const std::string& name) {
        ++builds;
        Recorder* r = addRecorder(*e.createObject(name + "Root"), j, name + std::to_string(builds));
        // Only the first build asks for a reload, so the second one does not request yet another.
        if (builds == 1)
            r->onUpdate = [](Recorder& self) {
                // Returns at once with the scene intact: "asked" and the lateUpdate are written
                // before the first onDisable.
                self.engine().scenes().reload();
                self.journal->push_back("asked");
            };
        return true;
    });
    engine.scenes().load("Level");
    EXPECT_EQ(engine.scenes().activeName(), "") << "nothing happens before the end of the frame";
    engine.frame(kFrame);
    EXPECT_EQ(engine.scenes().activeName(), "Level");
    EXPECT_EQ(j, (Journal{"Level1:awake", "Level1:onEnable"}));
    j.clear();
    engine.frame(kFrame);
    EXPECT_EQ(without(j, {"fixedUpdate"}),
              (Journal{"Level1:start", "Level1:update", "asked", "Level1:lateUpdate", "Level1:onDisable",
                       "Level1:onDestroy", "Level2:awake", "Level2:onEnable"}));
    EXPECT_EQ(engine.scenes().loadCount(), 2);
    EXPECT_EQ(engine.scene().objects().size(), 1u);
}

TEST(SceneChange, AFailedLoadWakesNothing) {
    Journal j;
    Engine engine;
    engine.log().setPrinting(false);
    engine.registry().add<Recorder>("Recorder");
    // Fails after it has already created an object, so the engine must discard a half-built scene.
    // The recorder gets no awake and no onDestroy.
    engine.scenes().setLoader([&](Engine& e, const std::string&) {
        addRecorder(*e.createObject("Half"), j, "half");
        e.log().error("broken scene");
        return false;
    });
    engine.scenes().load("Broken");
    engine.frame(kFrame);
    // A second frame shows that no awake or start was merely postponed.
    engine.frame(kFrame);
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(engine.scenes().lastLoadFailed());
    EXPECT_TRUE(engine.scene().objects().empty());
}

} // namespace
