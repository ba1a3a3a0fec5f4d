// The fixture level played by the game itself, through an input script: pause, resume, the
// time running out and the freeze one second of game time later.
#include "../../app/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using nlohmann::json;

// Finds an object by the end of its path, on whole names only. For "Canvas/Pause_panel" and the
// tail "Pause_panel" the comparison starts at 18 - 11 - 1 = 6, the slash, so "Big_Pause_panel"
// would not match. The length test has to come first, as the unsigned subtraction would wrap on a
// shorter path. No active flag is read: being in the dump is what counts.
bool activeObject(const json& dump, const std::string& tail) {
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path == tail ||
            (path.size() > tail.size() &&
             path.compare(path.size() - tail.size() - 1, std::string::npos, "/" + tail) == 0))
            return true;
    }
    return false;
}

// Adds up repeats: an entry stands for its "count", or for one when it has none, so an entry with
// count 3 and a plain one with the same text give 4.
std::size_t logged(const json& dump, const std::string& text) {
    std::size_t n = 0;
    for (const auto& l : dump["log"])
        n += l["text"] == text ? l.value("count", std::size_t(1)) : 0;
    return n;
}

TEST(FlowScript, PauseResumeThenTheTimeOutFreezesTheGameOneSecondLaterAndReplayRestarts) {
    apptest::GameProcess game;
    // The same script a person runs, without its screenshots: no drawing needed here.
    std::istringstream in(apptest::readFile(AP_FIXTURES "/flow/pause_resume_timeout.txt"));
    std::string script, line;
    // rfind with position 0 matches only at the start of the line, so a line that mentions a
    // screenshot further on is kept.
    while (std::getline(in, line))
        if (line.rfind("screenshot", 0) != 0)
            script += line + "\n";
    apptest::writeFile(game.path("script.txt"), script);

    // The whole script plays in one process, started with its settings on the command line; the
    // checks below read only the dumps it left behind.
    const apptest::Result r =
        game.run({"--headless", "--data-dir", game.path("data"), "--scene", "FlowFixture", "--set",
                  "Mode=car", "--set", "Level_Number=2", "--set", "Free_Time=time", "--set",
                  "Game_coins=2500", "--script", game.path("script.txt")});
    // Stops here on a failed run, whose error output says more than the missing dumps would.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto dump = [&](const char* name) { return json::parse(apptest::readFile(game.path(name))); };

    const json counting = dump("counting.json"), paused = dump("paused.json"),
               resumed = dump("resumed.json"), failed = dump("failed.json"),
               frozen = dump("frozen.json"), replayed = dump("replayed.json");
    EXPECT_TRUE(activeObject(counting, "Car_Timer"));
    EXPECT_FALSE(activeObject(counting, "Objective")) << "the banner made way for the clock";

    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_TRUE(activeObject(paused, "Pause_panel"));
    EXPECT_FALSE(activeObject(paused, "Gameplay_panel"));
    EXPECT_EQ(logged(paused, "ad requested: ShowInterstitial"), 1u);

    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_TRUE(activeObject(resumed, "Gameplay_panel"));
    EXPECT_FALSE(activeObject(resumed, "Pause_panel"));

    EXPECT_EQ(failed["timeScale"], 1.0) << "the game still runs in the second after the fail";
    EXPECT_TRUE(activeObject(failed, "Fail_panel"));
    EXPECT_FALSE(activeObject(failed, "Com_text"));
    // The log runs on from the start of the process, so this is the pause's request plus the
    // fail's.
    EXPECT_EQ(logged(failed, "ad requested: ShowInterstitial"), 2u);

    EXPECT_EQ(frozen["timeScale"], 0.0);
    EXPECT_TRUE(activeObject(frozen, "Com_text"));
    EXPECT_TRUE(activeObject(frozen, "Fail_panel"));
    const double freezeAfter = frozen["gameTime"].get<double>() - failed["gameTime"].get<double>();
    EXPECT_NEAR(freezeAfter, 1.0, 0.02) << "frozen one second of game time after the fail";
    // Real time has to run past the second that game time stopped at, which proves that the dump
    // was taken with the clock already standing and not just as it reached 1.0.
    EXPECT_GT(frozen["unscaledTime"].get<double>() - failed["unscaledTime"].get<double>(), 1.05);
    EXPECT_EQ(replayed["timeScale"], 1.0);
    EXPECT_TRUE(activeObject(replayed, "Objective")) << "the same level from its start";
    EXPECT_FALSE(activeObject(replayed, "Fail_panel"));

    // Paused for a second and typed for a few: the fail came after 174 s of countdown.
    EXPECT_NEAR(failed["gameTime"].get<double>() - counting["gameTime"].get<double>(), 173.0, 1.0);
}

} // namespace
