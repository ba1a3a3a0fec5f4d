// How a level is lost: the countdown running out in timed play, and a traffic vehicle touched,
// which fails the level one second later. Nobody drives but the keys the scripts press.
#include "GameSession.h"
#include "Script.h"
#include "Vehicle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The fields a Timer component gets in a scene or template file: its own component entry, or
// a "set" entry that fills the component of a template copy.
void findTimers(const json& node, const std::string& objectName, const std::string& timer,
                std::optional<json>& found) {
    if (node.is_array()) {
        for (const json& n : node)
            findTimers(n, objectName, timer, found);
        return;
    }
    if (!node.is_object())
        return;
    const std::string name = node.value("name", objectName);
    if (node.value("type", "") == "Timer" && node.contains("LevelTime")) {
        const std::string path = node.value("path", name);
        if (path == timer || path.ends_with("/" + timer))
            found = node;
    }
    for (const auto& [key, value] : node.items())
        if (value.is_structured())
            findTimers(value, name, timer, found);
}

// The countdown of LEVEL on the timer display TIMER of SCENE: the scene's own values where it
// sets them, the timers template's otherwise. 58 seconds a minute, from `sec` down to under 1.
double countdownSeconds(const std::string& scene, const std::string& timer, int level) {
    std::optional<json> inTemplate, inScene;
    findTimers(json::parse(readText(assetsDir() + "/templates/HudTimers.json")), "", timer,
               inTemplate);
    findTimers(json::parse(readText(assetsDir() + "/scenes/" + scene + ".json")), "", timer,
               inScene);
    const json t = inScene ? *inScene : inTemplate.value_or(json::object());
    const json base = inTemplate.value_or(json::object());
    const json minutes = t.contains("LevelTime") ? t["LevelTime"] : base.value("LevelTime", json());
    const double sec = t.value("sec", base.value("sec", 59.0));
    if (!minutes.is_array() || static_cast<int>(minutes.size()) < level)
        return -1.0;
    return (sec - 1.0) + 58.0 * minutes[level - 1].get<int>();
}

TEST(LevelFail, TheCountdownRunningOutFailsATimedLevel) {
    const int level = 2;
    const double countdown = countdownSeconds("Game_Play", "Car_Timer", level);
    ASSERT_GT(countdown, 0.0) << "no countdown for car level " << level;

    GameSession game;
    Script sc;
    sc.toModes(kCar1).timedLevel(level).waitScene("Game_Play", 20);
    sc.waitActive("Car_Timer", 20).dump("counting");
    sc.wait(countdown - 1.0).dump("almost");
    sc.waitActive("Fail_panel", 5).dump("failed").wait(1.1).dump("frozen");
    const RunResult run =
        game.play(sc.quit().text(), {"--set", "Game_coins=777", "--set", "car_one_level=1"});
    ASSERT_EQ(run.exitCode, 0) << run.report();

    const Dump counting = run.dump("counting"), almost = run.dump("almost");
    const Dump failed = run.dump("failed"), frozen = run.dump("frozen");
    EXPECT_FALSE(almost.active("Fail_panel")) << "failed before the countdown ran out";
    EXPECT_NEAR(failed.gameTime() - counting.gameTime(), countdown, 0.1);
    EXPECT_TRUE(failed.active("Fail_panel"));
    EXPECT_EQ(failed.text("Fail_panel/Card/Reason"), "Time's up") << "as the player reads it";
    EXPECT_FALSE(failed.active("Complete_panel"));
    EXPECT_FALSE(failed.active("Gameplay_panel"));
    EXPECT_EQ(failed.timeScale(), 1.0) << "the freeze comes one second later";
    EXPECT_EQ(frozen.timeScale(), 0.0);
    EXPECT_TRUE(frozen.active("Com_text"));
    EXPECT_EQ(run.exit.integer("Game_coins"), 777) << "a failed level pays nothing";
    EXPECT_EQ(run.exit.integer("car_one_level"), 1) << "and opens nothing";
}

TEST(LevelFail, FreePlayHasNoCountdown) {
    const double countdown = countdownSeconds("Game_Play", "Car_Timer", 2);
    ASSERT_GT(countdown, 0.0);
    GameSession game;
    Script sc;
    sc.toModes(kCar1).freePlay().waitScene("Game_Play", 20).wait(countdown + 15).dump("later");
    const RunResult run = game.play(sc.quit().text());
    ASSERT_EQ(run.exitCode, 0) << run.report();
    const Dump later = run.dump("later");
    EXPECT_FALSE(later.active("Fail_panel"));
    EXPECT_TRUE(later.active("Gameplay_panel"));
}

// Parked in the oncoming lane of the Avenue, the car is sure to meet the landside traffic.
TEST(LevelFail, TheAirportTrafficFailsALevelItRunsInto) {
    GameSession game;
    Script sc;
    sc.toModes(kCar1).freePlay().waitScene("Game_Play", 20).include("oncoming_lane.txt");
    sc.waitActive("Fail_panel", 240).dump("failed").wait(1.1).dump("frozen");
    // A player who has seen the first level's help card: it would hold the game still.
    const RunResult run = game.play(sc.quit().text(), {"--set", "help_card_car=true"});
    ASSERT_EQ(run.exitCode, 0) << run.report();
    const Dump failed = run.dump("failed"), frozen = run.dump("frozen");
    EXPECT_TRUE(failed.active("Fail_panel")) << "free play has no countdown: only traffic fails";
    EXPECT_FALSE(failed.active("Complete_panel"));
    EXPECT_EQ(frozen.timeScale(), 0.0);
    EXPECT_TRUE(frozen.active("Com_text"));
}

// A copy of the game's assets whose scenes also hold the fixture SCENE.
std::string assetsWith(const GameSession& game, const std::string& scene) {
    const fs::path dir = game.dir() / "assets";
    fs::create_directories(dir / "scenes");
    for (const auto& e : fs::directory_iterator(assetsDir()))
        if (e.path().filename() != "scenes")
            fs::create_directory_symlink(e.path(), dir / e.path().filename());
    for (const auto& e : fs::directory_iterator(fs::path(assetsDir()) / "scenes"))
        fs::create_symlink(e.path(), dir / "scenes" / e.path().filename());
    fs::copy_file(fixtureFile(scene + ".json"), dir / "scenes" / (scene + ".json"));
    return dir.string();
}

// A car a hand's breadth behind a parked traffic vehicle: the throttle key closes the gap in a
// fraction of a second, and the level must fail exactly one second after the touch.
TEST(LevelFail, ATrafficContactFailsTheLevelOneSecondLater) {
    GameSession game;
    const std::vector<std::string> args{"--assets", assetsWith(game, "TrafficContact"),
                                        "--scene",  "TrafficContact",
                                        "--set",    "Mode=car",
                                        "--set",    "Car_number=1",
                                        "--set",    "Level_Number=1",
                                        "--set",    "Free_Time=free",
                                        "--set",    "help_card_car=true"};
    // The car settles on its springs first; the key then takes it into the hit box.
    Script sc;
    sc.wait(1.0).dump("pressed").key("W", true).wait(0.95).dump("touched");
    sc.waitActive("Fail_panel", 1.0).dump("failed").wait(1.1).dump("frozen");
    const RunResult run = game.play(sc.quit().text(), args);
    ASSERT_EQ(run.exitCode, 0) << run.report();
    const double pressed = run.dump("pressed").gameTime();
    EXPECT_FALSE(run.dump("touched").active("Fail_panel")) << "failed at once, not a second later";
    // The touch comes within a third of a second of the key going down.
    EXPECT_GE(run.dump("failed").gameTime() - pressed, 1.0);
    EXPECT_LE(run.dump("failed").gameTime() - pressed, 1.35);
    EXPECT_EQ(run.dump("frozen").timeScale(), 0.0);

    Script still;
    still.wait(5.0).dump("later");
    const RunResult idle = game.play(still.quit().text(), args);
    ASSERT_EQ(idle.exitCode, 0) << idle.report();
    EXPECT_FALSE(idle.dump("later").active("Fail_panel")) << "no touch, no fail";
}

} // namespace
} // namespace e2e
