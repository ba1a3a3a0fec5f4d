// Free play: one launch of the game, level 1 to 6 played in place through the next-level
// button of the complete panel, never passing through the menu, and progress untouched.
#include "GameSession.h"
#include "Script.h"
#include "Vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace e2e {
namespace {

constexpr double kLevelTimeout = 600.0; // no countdown in free play; this only bounds a stuck bot

TEST(FreeMode, TheNextLevelButtonPlaysLevelsOneToSixInPlace) {
    GameSession game;
    Script sc;
    sc.toModes(kCar1).freePlay().waitScene("Game_Play", 20);
    for (int level = 1; level <= 6; ++level) {
        const std::string n = std::to_string(level);
        sc.autopilot(true).waitActive("Complete_panel", kLevelTimeout).dump("complete" + n);
        sc.wait(1.2);
        if (level == 2 || level == 5)
            sc.click("Rate_us", "no");
        sc.click("NextLevel_function")
            .waitInactive("Complete_panel", 10)
            .wait(0.3)
            .dump("next" + n);
    }
    const RunResult run = game.play(sc.quit().text(), {}, 3600.0);
    ASSERT_EQ(run.exitCode, 0) << run.report();

    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Dump done = run.dump("complete" + std::to_string(level));
        const Dump next = run.dump("next" + std::to_string(level));
        ASSERT_TRUE(done.ok() && next.ok());
        EXPECT_EQ(done.scene(), "Game_Play");
        EXPECT_EQ(done.integer("Level_Number"), level);
        EXPECT_EQ(done.str("Free_Time"), "free");
        EXPECT_FALSE(done.active("Fail_panel"));
        EXPECT_EQ(done.integer("car_one_level"), 0) << "free play never changes progress";

        // In place: the same scene again, on the next level; from level 6 level 6 once more.
        EXPECT_EQ(next.scene(), "Game_Play");
        EXPECT_EQ(next.integer("Level_Number"), std::min(level + 1, 6));
        EXPECT_TRUE(next.active("Gameplay_panel")) << "a fresh level is being played";
        EXPECT_NE(next.str("next_mission"), "true") << "the menu is not involved";
        EXPECT_EQ(next.timeScale(), 1.0);
    }
    for (const char* key : {"car_one_level", "car_two_level", "bike_one_level", "bike_two_level"})
        EXPECT_EQ(run.exit.integer(key), 0) << key;
}

} // namespace
} // namespace e2e
