/*
 * Checks the picture of a running engine that stateDump builds as JSON and writeStateDump puts
 * into a file. Each test sets up objects, settings or log lines, runs frames where clocks matter,
 * and then compares the parts of the result: two clocks, typed settings, active objects with world
 * placement, and the log. The file test adds the outcome on disk and the reason given on failure.
 */
#include "tools/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/store/Settings.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

TEST(StateDump, HoldsClocksSettingsActiveObjectsAndTheLog) {
    eng::Engine engine;
    engine.log().setPrinting(false);
    engine.setSettings(eng::Settings::inMemory(engine.log()));
    engine.settings().setInt("Level_Number", 3);
    engine.settings().setFloat("TiltAdjustValue", 0.5f);
    engine.settings().setString("Mode", "car");

    eng::GameObject* canvas = engine.createObject("Canvas");
    canvas->setTag("UI");
    canvas->transform().setPosition({10, 0, 0});
    canvas->transform().setEulerAngles({0, 90, 0});
    eng::GameObject* hidden = engine.createObject("Hidden", canvas);
    // Active itself but placed under Hidden, so it must vanish from the dump along with its
    // parent.
    engine.createObject("Below", hidden);
    eng::GameObject* shown = engine.createObject("Shown", canvas);
    shown->transform().setLocalPosition({0, 1, 2}); // ahead of the turned canvas: world +x
    shown->addComponent<eng::Text>()->text = "42 km/h";
    // Switched off below while its object stays active: Canvas must be listed, but without a text
    // entry.
    auto* off = canvas->addComponent<eng::Text>();
    off->text = "not on screen";
    off->setEnabled(false);
    hidden->setActive(false);
    engine.log().warning("low fuel");

    // Sixty frames of 1/60 s make 1.0 s of unscaled time and, at half scale, 0.5 s of game time.
    // The clocks are compared with a tolerance because the sum of rounded steps need not be exact.
    engine.time().setTimeScale(0.5f);
    for (int i = 0; i < 60; ++i)
        engine.frame(1.0f / 60.0f);

    const auto dump = tools::stateDump(engine, "quit-after");
    // No scene was loaded, and the name is then empty rather than left out.
    EXPECT_EQ(dump["scene"], "");
    EXPECT_NEAR(dump["gameTime"].get<double>(), 0.5, 1e-4);
    EXPECT_NEAR(dump["unscaledTime"].get<double>(), 1.0, 1e-4);
    EXPECT_EQ(dump["frame"], 60);
    EXPECT_EQ(dump["timeScale"], 0.5);
    EXPECT_EQ(dump["settings"]["Level_Number"],
              (nlohmann::ordered_json{{"type", "int"}, {"value", 3}}));
    EXPECT_EQ(dump["settings"]["TiltAdjustValue"]["type"], "float");
    // 0.5 has an exact binary form, so it survives the way from float to JSON unchanged.
    EXPECT_EQ(dump["settings"]["TiltAdjustValue"]["value"], 0.5);
    EXPECT_EQ(dump["settings"]["Mode"],
              (nlohmann::ordered_json{{"type", "string"}, {"value", "car"}}));
    // Positions and angles are in world space: the quarter turn of Canvas takes local z 2 to world
    // x, so 10 + 2 gives 12. The comparison is exact, so rounding noise from the rotation must not
    // show in the dump.
    EXPECT_EQ(dump["objects"], (nlohmann::ordered_json::parse(R"([
        {"path": "Canvas", "tag": "UI", "position": [10, 0, 0], "rotation": [0, 90, 0]},
        {"path": "Canvas/Shown", "tag": "Untagged", "position": [12, 1, 0],
         "rotation": [0, 90, 0], "text": "42 km/h"}])")))
        << "objects under an inactive parent are not active in the hierarchy, and a disabled "
           "text shows nothing";
    EXPECT_EQ(dump["log"].back(),
              (nlohmann::ordered_json{{"level", "warning"}, {"text", "low fuel"}}));
    EXPECT_EQ(dump["exitReason"], "quit-after");
    // Without a reason the key is absent, not empty.
    EXPECT_FALSE(tools::stateDump(engine).contains("exitReason"));
}

// A line written again and again comes out once, with how many times it was written.
TEST(StateDump, ARepeatedLogLineComesOutOnceWithItsCount) {
    eng::Engine engine;
    engine.log().setPrinting(false);
    engine.log().info("level 1 loaded");
    // 250 equal lines must fold into one entry with a count, while the line written once carries
    // no count and keeps its place ahead of them.
    for (int i = 0; i < 250; ++i)
        engine.log().debug("player tag==body");
    const auto dump = tools::stateDump(engine);
    EXPECT_EQ(dump["log"], (nlohmann::ordered_json::parse(R"([
        {"level": "info", "text": "level 1 loaded"},
        {"level": "debug", "text": "player tag==body", "count": 250}])")));
}

TEST(StateDump, WritesAWholeFileOrReportsWhy) {
    eng::Engine engine;
    engine.log().setPrinting(false);
    // No settings store installed: the dump still comes out, with no keys.
    engine.log().error(std::string("bad bytes \xff\xfe in a name"));
    const auto dir =
        std::filesystem::temp_directory_path() / ("ap-dump-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "state.json").string();

    std::string why;
    ASSERT_TRUE(tools::writeStateDump(engine, file, "done", why)) << why;
    std::ifstream in(file);
    // Parsing throws on cut-off text, so this also shows that the file is complete.
    const auto back = nlohmann::json::parse(in);
    EXPECT_TRUE(back["settings"].empty());
    EXPECT_EQ(back["exitReason"], "done");
    // No partial file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));

    // A missing directory is reported, not created.
    EXPECT_FALSE(tools::writeStateDump(engine, (dir / "no/such/dir/state.json").string(), "", why));
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
    std::filesystem::remove_all(dir);
}

} // namespace
