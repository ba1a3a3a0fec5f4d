// A game killed outright (SIGKILL: no exit path runs) in the middle of a level, then started
// again: every settings key written before the kill is still there, with its type and value.
#include "GameSession.h"
#include "Script.h"
#include "Vehicle.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

struct KillCase {
    const char* name;
    bool autopilot; // let the bot finish the level first, so the completion's writes are in
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

class Kill : public ::testing::TestWithParam<KillCase> {};

TEST_P(Kill, KeepsEveryKeyWrittenBeforeTheKill) {
    GameSession game;
    Script sc;
    sc.toModes(kCar1).timedLevel(2).waitScene("Game_Play", 20);
    if (GetParam().autopilot)
        sc.autopilot(true).waitActive("Complete_panel", 320);
    else
        sc.wait(4.0);
    sc.dump("before").wait(600);
    GameSession::Running running =
        game.start(sc.text(), {"--set", "Game_coins=4321", "--set", "car_one_level=1", "--set",
                               "rate_us=true"});
    ASSERT_TRUE(running.waitForFile("before.json", 300)) << running.kill().report();
    const RunResult killed = running.kill();
    ASSERT_TRUE(killed.killed) << killed.report();
    ASSERT_FALSE(killed.exit.ok()) << "the game ended by itself before the kill";

    const Dump before = killed.dump("before");
    ASSERT_TRUE(before.ok());
    ASSERT_EQ(before.scene(), "Game_Play");
    const RunResult again = game.play("wait 0.1\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.report();
    for (const std::string& line : again.exit.logged("error"))
        ADD_FAILURE() << "logged on the start after the kill: " << line;
    for (const char* key : {"Mode", "Car_number", "Free_Time", "Level_Number", "video_unlock",
                            "level_coins", "TiltAdjustValue"})
        EXPECT_TRUE(before.has(key)) << key << ": the menu and the level write it";
    for (const auto& [key, value] : before.settings().items())
        EXPECT_EQ(again.exit.settings().value(key, nlohmann::json()), value) << key;
    if (GetParam().autopilot) {
        EXPECT_EQ(again.exit.integer("car_one_level"), 2);
        EXPECT_GT(again.exit.integer("Game_coins"), 4321);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, Kill,
                         ::testing::Values(KillCase{"DuringALevel", false},
                                           KillCase{"RightAfterACompletion", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e
