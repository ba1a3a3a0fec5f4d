/*
 * Checks what happens when a component uses a reference that is unset or destroyed, or a list
 * index out of range. The engine drops the rest of that callback, logs one error naming the
 * component, callback, object and field, and carries on with the frame. Reader supplies the
 * failing accesses, and its two counters show whether update got past them. The last test follows
 * a static Ref across scene changes and past the life of a whole engine.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using namespace test;
using eng::Engine;
using eng::GameObject;
using eng::LogLevel;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Uses its reference every frame and counts how far each update got.
class Reader : public eng::Behaviour {
public:
    eng::Ref<GameObject> panel;
    eng::List<int> level_coins;
    int level = 1;
    int reached = 0;
    int after = 0;
    // The names registered here are the ones the log quotes, so the expected messages below depend
    // on them.
    static void describe(eng::Describe<Reader>& d) {
        d.field("panel", &Reader::panel).field("level_coins", &Reader::level_coins);
    }
    void update() override {
        ++reached;
        // An empty panel ends update on this line, leaving reached one ahead of after. A bad index
        // does the same two lines further down.
        panel->setActive(true);
        (void)level_coins[level - 1];
        ++after;
    }
};

struct References : ::testing::Test {
    Journal j;
    Engine engine;
    void SetUp() override {
        engine.log().setPrinting(false);
        engine.registry().add<Reader>("Reader");
        engine.registry().add<Recorder>("Recorder");
    }
};

TEST_F(References, MissingReferenceIsLoggedOnceAndTheFrameGoesOn) {
    GameObject* go = engine.createObject("Hud");
    auto* reader = go->addComponent<Reader>();
    addRecorder(*engine.createObject("Other"), j, "other");
    engine.frame(kFrame);
    EXPECT_EQ(reader->reached, 1);
    EXPECT_EQ(reader->after, 0) << "the rest of the callback is skipped";
    EXPECT_EQ(engine.log().count(LogLevel::Error), 1u);
    EXPECT_EQ(engine.log().entries().back().text,
              "MissingReference in Reader.update on 'Hud': field 'panel' is not set");
    EXPECT_NE(std::find(j.begin(), j.end(), "other:update"), j.end()) << "other components still run";
}

TEST_F(References, DestroyedTargetReadsEmptyAndNamesTheField) {
    GameObject* go = engine.createObject("Hud");
    auto* reader = go->addComponent<Reader>();
    GameObject* panel = engine.createObject("Panel");
    reader->panel = panel;
    reader->level_coins = {10, 20};
    engine.frame(kFrame);
    EXPECT_EQ(reader->after, 1);
    engine.destroy(panel);
    EXPECT_TRUE(reader->panel) << "still there until the end of the frame";
    // The panel is still there during this frame's update and goes at its end, so the error first
    // appears in the frame after this one.
    engine.frame(kFrame);
    EXPECT_FALSE(reader->panel);
    engine.frame(kFrame);
    EXPECT_EQ(engine.log().entries().back().text,
              "MissingReference in Reader.update on 'Hud': field 'panel' points to a destroyed object");
}

TEST_F(References, LevelIndexOutOfRangeBehavesLikeAMissingReference) {
    struct Case { int level; bool ok; };
    // The index is level - 1 into two entries: levels 1 and 2 read 0 and 1, level 3 reads 2, just
    // past the end, and levels 0 and -4 give -1 and -5.
    for (Case c : {Case{1, true}, Case{2, true}, Case{0, false}, Case{3, false}, Case{-4, false}}) {
        // A fresh engine per case keeps the error count at 0 or 1 without carrying over earlier
        // failures.
        Engine e;
        e.log().setPrinting(false);
        e.registry().add<Reader>("Reader");
        auto* r = e.createObject("Hud")->addComponent<Reader>();
        r->panel = e.createObject("Panel");
        r->level_coins = {1000, 2000};
        r->level = c.level;
        e.frame(kFrame);
        EXPECT_EQ(r->after, c.ok ? 1 : 0) << "level " << c.level;
        EXPECT_EQ(e.log().count(LogLevel::Error), c.ok ? 0u : 1u) << "level " << c.level;
        if (!c.ok) {
            EXPECT_TRUE(e.log().contains("field 'level_coins' index " + std::to_string(c.level - 1) +
                                         " is out of range (size 2)"));
        }
    }
}

TEST_F(References, StaticInstanceReadsEmptyOnceItsSceneIsGone) {
    // Static, so it outlives the scenes and engines it points into, and the loader can assign it
    // without capturing it.
    static eng::Ref<Reader> instance;
    engine.scenes().setLoader([](Engine& e, const std::string&) {
        instance = e.createObject("Holder")->addComponent<Reader>();
        return true;
    });
    engine.scenes().load("First");
    engine.frame(kFrame);
    ASSERT_TRUE(instance);
    // The second load overwrites instance, so a copy is needed to see what becomes of a Ref to the
    // first scene's component.
    eng::Ref<Reader> old = instance;
    engine.scenes().load("Second");
    engine.frame(kFrame);
    EXPECT_FALSE(old) << "the first scene's component died with it";
    EXPECT_TRUE(instance) << "the new scene published a new one";
    {
        Engine other;
        other.log().setPrinting(false);
        instance = other.createObject("X")->addComponent<Reader>();
    }
    EXPECT_FALSE(instance) << "an engine that is gone leaves nothing behind";
}

} // namespace
