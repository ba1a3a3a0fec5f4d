// The render scale that keeps a slow device's frame rate, fed frame intervals as a browser
// paced at 60 frames a second gives them: a frame on time after 1/60 s, a late one after 2/60.
#include "engine/render/ScaleGovernor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace eng {
namespace {

constexpr double kOnTime = 1.0 / 60.0;
constexpr double kLate = 2.0 / 60.0;

struct Played {
    std::map<float, int> framesAt; // frames drawn at each scale
    int changes = 0;
};

// `seconds` of frames from a device whose frame interval depends on the scale it draws at.
Played play(ScaleGovernor& g, double seconds, const std::function<double(float)>& interval) {
    Played run;
    float last = g.scale();
    for (double t = 0.0; t < seconds;) {
        const double dt = interval(g.scale());
        g.frame(dt);
        t += dt;
        ++run.framesAt[g.scale()];
        if (g.scale() != last)
            ++run.changes;
        last = g.scale();
    }
    return run;
}

TEST(ScaleGovernorTest, FastDeviceStaysSharpAndSlowOneGoesToTheLowest) {
    ScaleGovernor fast;
    EXPECT_EQ(play(fast, 60.0, [](float) { return kOnTime; }).changes, 0);
    EXPECT_FLOAT_EQ(fast.scale(), 1.0f);

    ScaleGovernor slow;
    play(slow, 60.0, [](float) { return kLate; });
    EXPECT_FLOAT_EQ(slow.scale(), ScaleGovernor::kLowest);
    // One step per half-second window: a bad phone is at its lowest within a few seconds.
    ScaleGovernor quick;
    play(quick, 5 * ScaleGovernor::kWindowFrames * kLate, [](float) { return kLate; });
    EXPECT_FLOAT_EQ(quick.scale(), ScaleGovernor::kLowest);
}

TEST(ScaleGovernorTest, SettlesAtTheLargestScaleTheDeviceKeepsUpWith) {
    // Keeps up at 0.7 and below: the governor finds 0.7, tries 0.8 now and then, more rarely
    // each time it fails, and spends nearly all the time at 0.7.
    ScaleGovernor g;
    Played run = play(g, 300.0, [](float s) { return s > 0.75f ? kLate : kOnTime; });
    int frames = 0;
    for (const auto& [scale, n] : run.framesAt)
        frames += n;
    EXPECT_GT(run.framesAt[0.7f], frames * 9 / 10);
    EXPECT_EQ(run.framesAt.count(0.6f), 0u) << "never lower than it needs";
    // Down from 1 to 0.7, then failed trials of 0.8 after 3, 6, 12, 24 and 48 s and then every
    // 48 s, each half a second long: about twenty changes in five minutes, where trying every
    // three seconds would make two hundred.
    EXPECT_LE(run.changes, 24);
    EXPECT_FLOAT_EQ(g.scale(), 0.7f);
}

TEST(ScaleGovernorTest, ComesBackUpWhenTheLoadGoesAway) {
    ScaleGovernor g;
    play(g, 10.0, [](float) { return kLate; }); // a heavy scene
    ASSERT_FLOAT_EQ(g.scale(), ScaleGovernor::kLowest);
    play(g, 30.0, [](float) { return kOnTime; }); // then the menu
    EXPECT_FLOAT_EQ(g.scale(), 1.0f);
}

TEST(ScaleGovernorTest, PausesAndFewStraySlowFramesDoNotCount) {
    ScaleGovernor g;
    // A hidden tab or a scene loading: seconds between frames, and every window around them
    // with one stray late frame.
    for (int i = 0; i < 100; ++i) {
        g.frame(2.0);
        g.frame(ScaleGovernor::kPauseSeconds);
        g.frame(kLate);
        for (int f = 0; f < ScaleGovernor::kWindowFrames; ++f)
            g.frame(kOnTime);
    }
    g.frame(0.0);
    g.frame(-1.0);
    EXPECT_FLOAT_EQ(g.scale(), 1.0f);
}

TEST(ScaleGovernorTest, PlayersScaleIsTheTopAndAFrameCapPacesTheJudgement) {
    ScaleGovernor g;
    g.setHighest(0.75f);
    EXPECT_FLOAT_EQ(g.scale(), 0.75f);
    play(g, 60.0, [](float) { return kOnTime; });
    EXPECT_FLOAT_EQ(g.scale(), 0.75f) << "never above the player's scale";
    play(g, 1.0, [](float) { return kLate; });
    EXPECT_LT(g.scale(), 0.75f);
    const float learnt = g.scale();
    g.setHighest(0.75f); // the same settings, given again on the next scene
    EXPECT_FLOAT_EQ(g.scale(), learnt);
    g.setHighest(5.0f);
    EXPECT_FLOAT_EQ(g.scale(), learnt) << "a higher top is reached by trial, not at once";
    g.setHighest(0.5f);
    EXPECT_FLOAT_EQ(g.scale(), 0.5f);

    // Capped at 30 frames a second, a frame every 1/30 s is on time.
    ScaleGovernor capped;
    capped.setFrameCap(30);
    play(capped, 30.0, [](float) { return kLate; });
    EXPECT_FLOAT_EQ(capped.scale(), 1.0f);
}

} // namespace
} // namespace eng
