// Switching the bot on and off: the script action through the engine's script host, and the
// game itself run with --autopilot or a script that turns it on, playing a level through.
#include "tools/Autopilot.h"
#include "tools/EngineScriptHost.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The host is built before any service exists and is used again once the pilot is registered, so
// the first call has to fail and a later one succeed on the same host. That holds only if the host
// looks the autopilot up at each call rather than once when it is built.
TEST(AutopilotSwitch, ScriptActionSwitchesTheEnginesAutopilot) {
    eng::Engine engine;
    engine.log().setPrinting(false);
    tools::EngineScriptHost host(engine);
    std::string why;
    EXPECT_FALSE(host.autopilot(true, why)) << "nothing to switch";
    EXPECT_NE(why.find("no autopilot"), std::string::npos) << why;

    auto* input = &engine.addService(std::make_shared<eng::Input>());
    auto* pilot =
        &engine.addService(std::make_shared<tools::Autopilot>(tools::Autopilot::Options{}));
    // The pilot goes in ahead of the input, the same order AutopilotWorld sets up.
    engine.addSystem(pilot);
    engine.addSystem(input);
    EXPECT_TRUE(host.autopilot(true, why));
    // A frame is run after each switch before the state is read, so the checks hold whether the
    // switch acts at once or at the next update.
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(pilot->enabled());
    // Nobody to drive in an empty scene: it waits, and holds no key while it does.
    EXPECT_EQ(pilot->activity(), "waiting for a vehicle");
    EXPECT_TRUE(host.autopilot(false, why));
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(pilot->activity(), "off");
    EXPECT_FLOAT_EQ(input->tilt().y, -1.0f) << "the tilt it lent is given back";
    // Systems are registered by raw pointer while the services own the objects, so both are taken
    // out before the engine goes down.
    engine.removeSystem(input);
    engine.removeSystem(pilot);
}

// No system is added and no frame is run here, so the chosen hands must show as soon as the host
// call returns.
TEST(AutopilotSwitch, ScriptModesPickWhoseHandsDrive) {
    eng::Engine engine;
    engine.log().setPrinting(false);
    tools::EngineScriptHost host(engine);
    auto* pilot =
        &engine.addService(std::make_shared<tools::Autopilot>(tools::Autopilot::Options{}));
    using Hands = tools::Autopilot::Hands;
    std::string why;
    // The order matters: "on" comes last and leaves Hands::Bot set, which is the value the
    // rejected mode below must leave in place.
    for (const auto& [mode, hands] :
         {std::pair{"human", Hands::Keys}, std::pair{"human-touch", Hands::Touch},
          std::pair{"on", Hands::Bot}}) {
        EXPECT_TRUE(host.autopilotHands(mode, why)) << mode << ": " << why;
        EXPECT_EQ(pilot->hands(), hands) << mode;
    }
    EXPECT_FALSE(host.autopilotHands("robot", why));
    EXPECT_NE(why.find("robot"), std::string::npos) << why;
    EXPECT_EQ(pilot->hands(), Hands::Bot) << "a bad mode changes nothing";
}

// The game binary, headless on level 6 of car 1, in a data folder of its own.
struct GameRun {
    // Stays -1 unless the game exits by itself, so a run killed by a signal cannot pass for exit
    // code 0.
    int exitCode = -1;
    nlohmann::json dump;
};

// Blocks until the game ends, and reads the dump into memory before its folder is deleted. Extra
// is pasted unquoted so that the shell splits it into separate flags.
GameRun runGame(const std::string& extra, const std::string& script = "") {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart and the counter keeps runs within one
    // process apart: process 4120 uses autopilot-run-4120-0, then autopilot-run-4120-1. Process
    // ids are reused, hence the clearing of leftovers first.
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("autopilot-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string cmd = std::string("'") + AP_GAME_BINARY +
                      "' --headless --log-level error --data-dir '" + (dir / "data").string() +
                      "' --scene Game_Play --set Mode=car --set Car_number=1" +
                      " --set Level_Number=6 --set Free_Time=time --dump-state '" +
                      (dir / "dump.json").string() + "' " + extra;
    if (!script.empty()) {
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the game starts.
        std::ofstream(dir / "script.txt") << script;
        cmd += " --script '" + (dir / "script.txt").string() + "'";
    }
    cmd += " > '" + (dir / "out.txt").string() + "' 2>&1";
    GameRun run;
    const int status = std::system(cmd.c_str());
    // The call returns a wait status, not the exit code: on Linux an exit with 3 arrives as 768,
    // from which WEXITSTATUS takes the 3.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir / "dump.json");
    // With exceptions off, a missing or broken dump becomes a discarded value, which is no object,
    // so shows() and logged() answer false for it.
    run.dump = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove_all(dir);
    return run;
}

// The path must match in full; an object without one counts as having an empty path.
bool shows(const nlohmann::json& dump, const std::string& path) {
    if (!dump.is_object() || !dump.contains("objects"))
        return false;
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == path)
            return true;
    return false;
}

// Unlike shows(), a part of the entry's text is enough, so callers can leave out whatever follows
// the words they look for.
bool logged(const nlohmann::json& dump, const std::string& text) {
    if (!dump.is_object() || !dump.contains("log"))
        return false;
    for (const auto& e : dump["log"])
        if (e.value("text", "").find(text) != std::string::npos)
            return true;
    return false;
}

TEST(AutopilotSwitch, CommandLineFlagPlaysTheLevelThrough) {
    if (!std::filesystem::exists(std::string(AP_ASSETS) + "/scenes/Game_Play.json"))
        GTEST_SKIP() << "no car scene yet";
    const GameRun run = runGame("--autopilot --quit-after 100");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(shows(run.dump, "HudCanvas/Complete_panel"));
    // This would also hold for an unreadable dump; the check for the complete panel above is what
    // proves that there was one.
    EXPECT_FALSE(shows(run.dump, "HudCanvas/Fail_panel"));
    EXPECT_TRUE(logged(run.dump, "autopilot: holding"));
}

TEST(AutopilotSwitch, ScriptTurnsItOnPartWayAndOffAgain) {
    if (!std::filesystem::exists(std::string(AP_ASSETS) + "/scenes/Game_Play.json"))
        GTEST_SKIP() << "no car scene yet";
    // Off for the first seconds: the car stands where the level put it; then on, to the end.
    // (Waits count real time, so they run on through the frozen complete panel.)
    const GameRun run = runGame("--quit-after 200", "wait 3\n"
                                                    "autopilot on\n"
                                                    "wait 85\n"
                                                    "autopilot off\n"
                                                    "wait 0.5\n"
                                                    "quit\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(shows(run.dump, "HudCanvas/Complete_panel"));
    EXPECT_TRUE(logged(run.dump, "autopilot: off"));
    // The script's waits add up to 88.5 s, but game time need only pass 63 s, since it does not
    // run on through the frozen panel. A dump without the value counts as 0 and fails.
    EXPECT_GT(run.dump.value("gameTime", 0.0), 3.0 + 60.0);
}

} // namespace
