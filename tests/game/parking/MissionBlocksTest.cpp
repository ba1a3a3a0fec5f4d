/*
 * Checks what the car zone does in the single step that fills the bar, for the levels and stages
 * that end in a parking, and then the coins and progress that follow. A test stores its choice,
 * builds the scene, runs a frame and feeds stays until the bar is full, 200 of them for one
 * parking. Levels 1, 3 and 6 park twice, so their final stage is reached by playing the first one.
 * Level 5 ends by entering the zone with the plane and appears just in the progress table.
 */
#include "../../fixtures/StepOutcome.h"
#include "../../fixtures/car/CarScene.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

using cartest::CarEngine;
using cartest::CarScene;

namespace {

constexpr int kLevelCoins = 777; // not any of car 2's fixed amounts

class MissionBlocksTest : public ::testing::Test {
protected:
    CarEngine f;
    CarScene s;

    // Progress, video note and rating have to be stored before this call, so that they are in
    // place when the level starts.
    void startLevel(int car, int level, const char* freeTime = "time") {
        f.choose(car, level, freeTime);
        s.build(f);
        f.frames(1);
        f.store().setInt(keys::level_coins, kLevelCoins); // after the controller stored its own
    }
    // Fills the bar to one step short of full, then records the full step.
    std::vector<std::string> park() {
        // A stay adds 0.05 to a bar of 10, so 199 of them reach 9.95 and the next one fills it.
        // The reset in between drops the events of the start and the filling, which leaves those
        // of the full step.
        s.stay(f, 199);
        s.trace->reset();
        s.stay(f);
        s.trace->sweep();
        return s.trace->events;
    }
    // The first stage and the fresh car a second later, with the blackout run out.
    void firstStage() {
        // The 200 stays fill the bar once. The 2.5 seconds then cover the one-second wait for the
        // fresh car, and car_parking shows that the second stage is open.
        s.stay(f, 200);
        f.run(2.5);
        // A fatal assertion needs a function that returns void, so this helper cannot hand back a
        // result.
        ASSERT_TRUE(s.zone->car_parking);
    }
    int coins() { return f.store().getInt(keys::Game_coins); }
};

using Events = std::vector<std::string>;

// The events expected from the full step. A minus hides an object, a plus shows it, an x destroys
// it and a star makes a copy of a template; the rest are store writes, coin credits and log lines.
struct BlockCase {
    int car;
    int level;
    // True makes the test play the first parking before the recorded one, which makes sense on
    // levels 1, 3 and 6 alone.
    bool secondStage;
    Events expected;
};
std::ostream& operator<<(std::ostream& o, const BlockCase& c) {
    return o << "car " << c.car << " level " << c.level << (c.secondStage ? " second stage" : "");
}

class BlockOutcome : public MissionBlocksTest, public ::testing::WithParamInterface<BlockCase> {};

// Progress stands one level below, so every completion takes its step where the car takes one.
TEST_P(BlockOutcome, EveryBlockHasItsOutcome) {
    const BlockCase& c = GetParam();
    // For level 3 the store holds 2, so the completion writes 3, and that is the "=3" in the rows
    // below.
    f.store().setInt(c.car == 1 ? keys::car_one_level : keys::car_two_level, c.level - 1);
    startLevel(c.car, c.level);
    // Has to come before park(), whose reset then clears the first stage's events from the record.
    if (c.secondStage) firstStage();
    EXPECT_TRUE(stepoutcome::sameOutcome(park(), c.expected));
}

// Car 1 credits the amount found in the store, so its rows expect "coins+777", while car 2's rows
// carry fixed numbers.
const std::string kC1 = "coins+" + std::to_string(kLevelCoins);

// The last stage of level 3 and the one of level 4 show no complete panel, because it comes three
// seconds later with the door. Car 1's second stage on level 6 has no progress entry, as it takes
// no step there. The rating prompt appears in the level 2 rows alone.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockOutcome,
    ::testing::Values(
        BlockCase{1,
                  1,
                  false,
                  {"-Mini_map", "+blackimage", "+maincamera", "-Kit_Canvas", "-Kit_Camera",
                   "-parking_bar", "xRamp1", "+Ramp2", "xPlayerCar", "*DummyCar1"}},
        BlockCase{2,
                  1,
                  false,
                  {"-Mini_map", "+blackimage", "+maincamera", "-Kit_Canvas", "-Kit_Camera",
                   "-parking_bar", "xRamp1", "+Ramp2", "xPlayerCar", "*DummyCar2"}},
        BlockCase{1,
                  1,
                  true,
                  {"car_one_level=1", kC1, "-Kit_Canvas", "-Mini_map", "-parking_bar",
                   "+Complete_panel"}},
        BlockCase{2,
                  1,
                  true,
                  {"car_two_level=1", "coins+1000", "-Mini_map", "-Kit_Canvas", "-parking_bar",
                   "+Complete_panel"}},
        BlockCase{1,
                  2,
                  false,
                  {"car_one_level=2", kC1, "-Kit_Canvas", "-Mini_map", "-parking_bar",
                   "+Complete_panel", "+Rate_us"}},
        BlockCase{2,
                  2,
                  false,
                  {"car_two_level=2", "coins+2000", "-Kit_Canvas", "-Mini_map", "-parking_bar",
                   "+Complete_panel", "+Rate_us"}},
        BlockCase{1,
                  3,
                  false,
                  {"-Mini_map", "+blackimage", "+maincamera", "-Kit_Canvas", "-Kit_Camera",
                   "-parking_bar", "xAirpotRamp1", "+AirpotRamp2", "xPlayerCar",
                   "*AirportDummyCar1"}},
        BlockCase{1,
                  3,
                  true,
                  {"car_one_level=3", kC1, "-Mini_map", "+blackimage", "+maincamera", "xKit_Canvas",
                   "xKit_Camera", "-parking_bar", "xcargo_ramp", "+cargo_Door"}},
        BlockCase{2,
                  3,
                  true,
                  {"car_two_level=3", "coins+3000", "-Mini_map", "log:this is runing",
                   "+blackimage", "-parking_bar", "+cargo_Door", "+maincamera", "xcargo_ramp",
                   "xKit_Canvas", "xKit_Camera"}},
        BlockCase{
            1,
            4,
            false,
            {"car_one_level=4", kC1, "-Kit_Canvas", "-Mini_map", "-parking_bar", "-Plane_timer"}},
        BlockCase{2,
                  4,
                  false,
                  {"car_two_level=4", "coins+4000", "-Kit_Canvas", "-Mini_map", "-parking_bar",
                   "-Plane_timer"}},
        BlockCase{1,
                  6,
                  false,
                  {"-Mini_map", "xParkedDummy", "+blackimage", "+maincamera", "-Kit_Canvas",
                   "-Kit_Camera", "-parking_bar", "xPlayerCar", "*PortDummyCar1"}},
        BlockCase{
            1,
            6,
            true,
            {kC1, "-Mini_map", "-Kit_Canvas", "-Kit_Camera", "-parking_bar", "+Complete_panel"}},
        BlockCase{2,
                  6,
                  true,
                  {"car_two_level=6", "coins+10000", "-Mini_map", "-Kit_Canvas", "-Kit_Camera",
                   "-parking_bar", "+Complete_panel"}}));

// The credited amount is what the level adds to the opening balance, not the balance expected at
// the end.
struct CoinCase {
    int car;
    int level;
    int credited;
};
std::ostream& operator<<(std::ostream& o, const CoinCase& c) { return o << "car " << c.car << " level " << c.level; }
class Coins : public MissionBlocksTest, public ::testing::WithParamInterface<CoinCase> {};

// Car 1 pays the level's own reward, car 2 its fixed amounts; the panel shows the table either way.
TEST_P(Coins, EachCarPaysItsOwnAmountOnceAtTheLastParking) {
    const CoinCase& c = GetParam();
    // An opening balance above zero shows that the reward is added and does not replace it: car 2
    // on level 4 ends with 500 + 4000 = 4500.
    f.store().setInt(keys::Game_coins, 500);
    startLevel(c.car, c.level);
    if (c.level == 1 || c.level == 3 || c.level == 6) {
        firstStage();
        EXPECT_EQ(coins(), 500) << "the first stage pays nothing";
    }
    // Three times the 200 stays of one parking, so a reward that was paid again for standing on
    // would show in the balance.
    s.stay(f, 600);
    // Covers the three-second wait for the door on levels 3 and 4; the other levels are complete
    // by now.
    f.run(4.0);
    EXPECT_EQ(coins(), 500 + c.credited);
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_EQ(s.gameplay.totlecoins->text, std::to_string(500 + c.credited));
    // The table starts at index 0 for level 1. The label follows this table even where car 1 was
    // credited 777.
    EXPECT_EQ(s.gameplay.reward->text, std::to_string(s.gameplay.gameplay->level_coins[c.level - 1]));
}
INSTANTIATE_TEST_SUITE_P(Cars, Coins,
                         ::testing::Values(CoinCase{1, 1, kLevelCoins}, CoinCase{1, 2, kLevelCoins},
                                           CoinCase{1, 3, kLevelCoins}, CoinCase{1, 4, kLevelCoins},
                                           CoinCase{1, 6, kLevelCoins}, CoinCase{2, 1, 1000},
                                           CoinCase{2, 2, 2000}, CoinCase{2, 3, 3000},
                                           CoinCase{2, 4, 4000}, CoinCase{2, 6, 10000}));

// The stored progress before and after one completion, under a given play mode and video note.
struct ProgressCase {
    int car;
    int level;
    const char* freeTime;
    const char* videoUnlock;
    int before;
    int after;
};
std::ostream& operator<<(std::ostream& o, const ProgressCase& c) {
    return o << "car " << c.car << " level " << c.level << " " << c.freeTime << " video "
             << c.videoUnlock << " " << c.before << "->" << c.after;
}
class Progress : public MissionBlocksTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(Progress, TheCompletionTakesTheCarsStep) {
    const ProgressCase& c = GetParam();
    const char* key = c.car == 1 ? keys::car_one_level : keys::car_two_level;
    // Stored before the start, as a game that was played earlier would leave it.
    f.store().setInt(key, c.before);
    f.store().setString(keys::video_unlock, c.videoUnlock);
    startLevel(c.car, c.level, c.freeTime);
    if (c.level == 1 || c.level == 3 || c.level == 6) firstStage();
    // The plane completes level 5 by entering the zone, so no bar has to be filled. The other
    // levels get 400 stays, twice what one parking needs, which also shows that the step is not
    // taken again.
    if (c.level == 5)
        s.enter(f, *s.bodyCollider);
    else
        s.stay(f, 400);
    EXPECT_EQ(f.store().getInt(key), c.after);
    EXPECT_EQ(f.store().getInt(c.car == 1 ? keys::car_two_level : keys::car_one_level), 0)
        << "the other car's progress is not touched";
}
// In timed play, 2 becomes 3 on level 3, while a stored 4 is left alone because the level is
// already behind. Free play and a video note of "true" hold the step back, and an empty note acts
// like "false". Car 1's level 2 goes from 0 to 1, so the step adds one and does not jump to the
// level number.
INSTANTIATE_TEST_SUITE_P(
    Table, Progress,
    ::testing::Values(ProgressCase{1, 3, "time", "false", 2, 3}, ProgressCase{1, 3, "time", "false", 4, 4},
                      ProgressCase{1, 3, "free", "false", 2, 2}, ProgressCase{1, 3, "time", "true", 2, 2},
                      ProgressCase{2, 3, "time", "true", 2, 2}, ProgressCase{1, 1, "time", "", 0, 1},
                      // Car 1's level 2 does not look at the video note; car 2's does.
                      ProgressCase{1, 2, "time", "true", 0, 1}, ProgressCase{2, 2, "time", "true", 1, 1},
                      ProgressCase{1, 2, "time", "false", 3, 3}, ProgressCase{1, 2, "free", "true", 0, 0},
                      ProgressCase{1, 4, "time", "false", 3, 4}, ProgressCase{2, 4, "time", "true", 3, 3},
                      // Level 5 is completed by the landing, with the full step.
                      ProgressCase{1, 5, "time", "false", 4, 5}, ProgressCase{2, 5, "time", "true", 4, 4},
                      ProgressCase{2, 5, "free", "false", 4, 4},
                      // Level 6: car 1 takes no step, car 2 can reach 6.
                      ProgressCase{1, 6, "time", "false", 5, 5}, ProgressCase{2, 6, "time", "false", 5, 6},
                      ProgressCase{2, 6, "time", "true", 5, 5}));

TEST_F(MissionBlocksTest, FreePlayStillPaysAndCompletes) {
    startLevel(2, 4, "free");
    s.stay(f, 300);
    // Longer than the three seconds between the parking and the completion on level 4.
    f.run(3.5);
    EXPECT_EQ(coins(), 4000);
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_EQ(f.store().getInt(keys::car_two_level), 0);
}

TEST_F(MissionBlocksTest, TheRatingPromptStaysAwayOnceRated) {
    f.store().setString(keys::rate_us, "true");
    startLevel(1, 2);
    // Exactly one parking. Level 2 completes in the step that fills the bar, so no time has to
    // pass before the checks.
    s.stay(f, 200);
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_FALSE(s.props["Rate_us"]->activeSelf());
}

TEST_F(MissionBlocksTest, ALevelOutsideTheTableRunsNoBlock) {
    for (int level : {0, 7}) {
        // Both levels get an engine and a scene of their own, so nothing carries over from one to
        // the other; the fixture's pair stays unused.
        CarEngine engine;
        CarScene scene;
        engine.choose(1, level);
        scene.build(engine);
        engine.frames(1);
        // More than the 200 stays that fill the bar, so a block that could run would have run.
        scene.stay(engine, 300);
        EXPECT_FALSE(scene.zone->OneTimeRun) << level;
                // A last parking or a first stage hides or destroys this canvas, so seeing it
                // still active means that none was played.
                EXPECT_TRUE(scene.props["Kit_Canvas"]->activeSelf());
        EXPECT_EQ(engine.store().getInt(keys::Game_coins), 0);
    }
}

} // namespace
