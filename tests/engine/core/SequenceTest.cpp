/*
 * Checks coroutine sequences started by a component: when they resume, how they follow game time,
 * and what ends them. Waiter records a label and the frame number after each wait, and the tests
 * compare those marks with the number of frames run. A sequence ends through an error in its body,
 * or when its host is deactivated or destroyed.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using eng::Engine;
using eng::GameObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Waiter : public eng::Behaviour {
public:
    std::vector<std::pair<std::string, long long>> marks;
    // Never set and not registered under a name, which is why the log calls it "(unnamed)".
    eng::Ref<GameObject> missing;
    void start() override { startSequence(Run(), "Run"); }
    eng::Sequence Run() {
        marks.emplace_back("begin", engine().time().frameCount());
        co_await eng::waitSeconds(1.0f);
        marks.emplace_back("one second", engine().time().frameCount());
        co_await eng::nextFrame();
        marks.emplace_back("next frame", engine().time().frameCount());
        co_await eng::waitSeconds(0.5f);
        // Using the empty reference ends the routine here, so the mark below is never added.
        missing->setActive(false);
        marks.emplace_back("unreachable", 0);
    }
};

struct Sequences : ::testing::Test {
    Engine engine;
    Waiter* w = nullptr;
    void SetUp() override {
        engine.log().setPrinting(false);
        engine.registry().add<Waiter>("Waiter");
        w = engine.createObject("Host")->addComponent<Waiter>();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
};

// The routine begins in frame 1. One second is 60 frames, so it resumes in frame 61, then in frame
// 62. The half second adds 30 more, to about frame 92, well within the 102 frames run in all.
TEST_F(Sequences, WaitsCountGameTimeAndResumeAfterTheUpdates) {
    run(1);
    ASSERT_EQ(w->marks.size(), 1u);
    EXPECT_EQ(w->marks[0].second, 1) << "runs at once up to the first wait";
    run(59);
    EXPECT_EQ(w->marks.size(), 1u) << "59 frames are not yet a second";
    run(1);
    ASSERT_EQ(w->marks.size(), 2u);
    EXPECT_EQ(w->marks[1].second, 61);
    run(1);
    ASSERT_EQ(w->marks.size(), 3u);
    EXPECT_EQ(w->marks[2].second, 62);
    run(40);
    EXPECT_EQ(w->marks.size(), 3u) << "the MissingReference ended the routine";
    EXPECT_EQ(engine.log().entries().back().text,
              "MissingReference in Waiter.Run on 'Host': field '(unnamed)' is not set");
    EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Sequences, StandStillAtTimeScaleZero) {
    run(1);
    engine.time().setTimeScale(0.0f);
    run(300);
    EXPECT_EQ(w->marks.size(), 1u);
    engine.time().setTimeScale(1.0f);
    // The 300 frozen frames counted for nothing, so the wait still needs its full 60 frames from
    // here.
    run(60);
    EXPECT_EQ(w->marks.size(), 2u);
}

TEST_F(Sequences, EndWhenTheHostIsDeactivatedEvenIfReactivated) {
    run(1);
    w->gameObject().setActive(false);
    // Reactivating brings back neither the old sequence nor a second start, so no new "begin" mark
    // appears in the two seconds that follow.
    w->gameObject().setActive(true);
    run(120);
    EXPECT_EQ(w->marks.size(), 1u);
    EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Sequences, EndQuietlyWhenTheHostDies) {
    run(1);
    engine.destroy(&w->gameObject());
    // The host is deleted during these frames and w dangles afterwards, so the checks below ask
    // only the engine.
    run(120);
    EXPECT_EQ(engine.runningSequences(), 0u);
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 0u);
}

} // namespace
