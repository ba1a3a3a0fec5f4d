/*
 * Checks the level countdown: its text, the minute rollover, the time-out, the pause and the text
 * for time spent. startLevel() stores the choices, builds the gameplay scene and switches the
 * timer's display on after everything else has started; the tests then advance frames or the game
 * clock and read the two texts. A time-out is observed through the gameplay object, by the failure
 * panel and the ad request it leaves in the log.
 */
#include "../../fixtures/flow/GameplayScene.h"

#include "game/flow/Timer.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

using flowtest::FlowEngine;
using flowtest::GameplayScene;

namespace {

class TimerTest : public ::testing::Test {
  protected:
    FlowEngine f;
    GameplayScene s;
    game::Timer* timer = nullptr;
    eng::Text* countdown = nullptr;
    eng::Text* spent = nullptr;

    eng::GameObject* display = nullptr;

    // A level whose timer display comes on (as the banner switches it on) once the rest of
    // the scene has started, so the first frame after this call is the countdown's first.
    void startLevel(int level, int minutes, float sec, const char* freeTime = "time") {
        f.store().setInt(keys::Level_Number, level);
        f.store().setString(keys::Mode, "car");
        f.store().setString(keys::Free_Time, freeTime);
        s.build(f);
        f.build([&] {
            display = f.object("Car_Timer", s.hud, false);
            timer = f.add<game::Timer>(*display);
            eng::GameObject* t = f.object("time", display);
            eng::GameObject* t2 = f.object("time2", display);
            countdown = f.add<eng::Text>(*t);
            spent = f.add<eng::Text>(*t2);
            // A marker the timer would not write itself, so a test can tell an untouched text from
            // one showing zero.
            countdown->text = "unset";
            spent->text = "unset";
            timer->time = t;
            timer->time2 = t2;
            timer->LevelTime = {9, 9, 9, 9, 9, 9};
            // The other entries stay at nine, so reading the wrong one shows up in the minutes.
            // For a level outside 1 to 6 the value goes into the first entry: a timer that fell
            // back to it would be caught as well.
            timer->LevelTime[level >= 1 && level <= 6 ? level - 1 : 0] = minutes;
            timer->sec = sec;
        });
        f.frames(1, 0.0f);
        display->setActive(true);
    }
    // Counts time-outs by the interstitial requests in the log, which also reveals a failure
    // reported twice.
    std::size_t fails() { return f.infos("ad requested: ShowInterstitial"); }
};

// One countdown frame: the minutes and seconds it starts from, the frame length, and the text,
// minutes and number of time-outs expected after it.
struct Step {
    int minutes;
    float sec;
    float dt;
    const char* text;
    int minutesAfter;
    int failsAfter;
};
class CountdownStep : public TimerTest, public ::testing::WithParamInterface<Step> {};

TEST_P(CountdownStep, OneFrameGivesThisDisplay) {
    const Step& c = GetParam();
    startLevel(2, c.minutes, c.sec);
    f.frames(1, c.dt);
    EXPECT_EQ(countdown->text, c.text);
    // The cases play level 2, whose minutes are in entry 1.
    EXPECT_EQ(timer->LevelTime[1], c.minutesAfter);
    EXPECT_EQ(fails(), static_cast<std::size_t>(c.failsAfter));
}
// The seconds are cut, not rounded: 9.8 - 0.3 = 9.5 shows as 09. A minute ends once less than one
// second is left, so 1.2 - 0.3 = 0.9 turns 1 minute into 00 : 59, or ends the level when no minute
// remains.
INSTANTIATE_TEST_SUITE_P(
    Table, CountdownStep,
    ::testing::Values(Step{1, 1.2f, 0.3f, "00 : 59", 0, 0}, // rollover into the last minute
                      Step{0, 1.2f, 0.3f, "00 : 00", 0, 1}, // time-out
                      Step{3, 9.8f, 0.3f, "03 : 09", 3, 0}, // the separator below ten
                      Step{3, 10.5f, 0.3f, "03 : 10", 3, 0}, Step{2, 45.6f, 0.3f, "02 : 45", 2, 0},
                      Step{1, 8.2f, 0.3f, "01 : 07", 1, 0},
                      Step{12, 30.5f, 0.2f, "012 : 30", 12, 0},  // the leading "0" stays
                      Step{2, 0.0f, 0.02f, "01 : 59", 1, 0},     // no seconds: a minute at once
                      Step{0, 0.0f, 0.02f, "00 : 00", 0, 1},     // ... or the end at once
                      Step{-1, 0.5f, 0.3f, "0-1 : 00", -1, 0})); // never fails, never rolls

TEST_F(TimerTest, MinutesLastFiftyEightSecondsAndTheTimeOutIsReportedOnce) {
    startLevel(3, 2, 59.0f);
    f.frames(1);
    EXPECT_EQ(countdown->text, "02 : 58");
    // Each minute runs from 59 down to 1, which is 58 seconds. Starting at 2 minutes and 59
    // seconds gives three such stretches, 174 seconds, and the checks lie just before and just
    // after that.
    f.runUntilGameTime(173.9);
    EXPECT_EQ(fails(), 0u);
    EXPECT_EQ(countdown->text, "00 : 01");
    f.runUntilGameTime(174.2);
    EXPECT_EQ(fails(), 1u);
    EXPECT_EQ(countdown->text, "00 : 00");
    EXPECT_TRUE(s.fail->activeSelf());
    // Through the second before the freeze and the freeze itself: no second call, and the
    // display holds.
    f.run(3.0);
    EXPECT_EQ(fails(), 1u);
    EXPECT_EQ(countdown->text, "00 : 00");
    EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
}

TEST_F(TimerTest, StandsStillWhilePaused) {
    startLevel(1, 1, 30.0f);
    f.run(1.0);
    const std::string shown = countdown->text;
    s.gameplay->GamePause_function();
    f.run(5.0);
    EXPECT_EQ(countdown->text, shown);
    s.gameplay->Resume_function();
    // Two seconds of play must change the whole seconds shown, whatever fraction the pause began
    // at.
    f.run(2.0);
    EXPECT_NE(countdown->text, shown);
}

TEST_F(TimerTest, SecondTextShowsTheGameTimeSpent) {
    startLevel(1, 2, 5.0f);
    // 65.2 seconds are one minute and 5.2 seconds, hence 01 : 05. The countdown rolls over after
    // about 4 and 62 seconds, which must not disturb this count, and it has not run out yet.
    f.runUntilGameTime(65.2); // across two rollovers
    EXPECT_EQ(spent->text, "01 : 05");
    EXPECT_EQ(timer->spndTime, 1);
}

class TimerOutsideTimedPlay : public TimerTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(TimerOutsideTimedPlay, NeverWritesNorTimesOut) {
    // No minutes and half a second would time out on the first frame of timed play, so three
    // silent seconds show that the timer is idle.
    startLevel(1, 0, 0.5f, GetParam());
    f.run(3.0);
    EXPECT_EQ(countdown->text, "unset");
    EXPECT_EQ(spent->text, "unset");
    EXPECT_EQ(fails(), 0u);
}
// Only the exact word "time" starts the countdown; the capitalised form and an empty choice do
// not.
INSTANTIATE_TEST_SUITE_P(Modes, TimerOutsideTimedPlay, ::testing::Values("free", "", "Time"));

class TimerBadLevel : public TimerTest, public ::testing::WithParamInterface<int> {};

TEST_P(TimerBadLevel, IsLoggedOnceAndNeverCounts) {
    startLevel(GetParam(), 0, 0.5f);
    f.run(2.0);
    EXPECT_EQ(f.errors("Timer: LevelTime has no entry for level " + std::to_string(GetParam())),
              1u);
    EXPECT_EQ(countdown->text, "unset");
    EXPECT_EQ(fails(), 0u);
}
// The values on either side of the valid range 1 to 6, and a negative one.
INSTANTIATE_TEST_SUITE_P(OutOfRange, TimerBadLevel, ::testing::Values(0, 7, -1));

} // namespace
