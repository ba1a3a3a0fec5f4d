/*
 * Runs the game as a separate process with chosen arguments and judges it from outside, by its
 * exit code, its error output and the files it leaves. Each test owns a GameProcess whose folder
 * holds the settings store, scripts and dumps, so runs share state only when a test runs the same
 * one twice. The expected exit codes are 0 for a normal end, 1 for a scene that fails to load or
 * an exit file that cannot be written, 2 for a refused command line or script, and 3 for a script
 * that fails while running. The later tests load Game_Play instead of the small fixture scenes.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <set>

#include <sys/stat.h>

using apptest::GameProcess;
using apptest::readFile;
using apptest::writeFile;
using nlohmann::json;

namespace {

const std::string kAssets = std::string(AP_FIXTURES) + "/app";

// Headless in the fixture scenes, with the store in the temporary folder.
std::vector<std::string> headless(const GameProcess& game, std::vector<std::string> more) {
    // The tests pass bare file names such as out.json and read them back through game.path(), so
    // they rely on the game resolving relative names in the temporary folder.
    std::vector<std::string> args{"--headless", "--data-dir", game.path("data"), "--assets",
                                  kAssets};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Bad or empty text gives a discarded value instead of an exception. Check is_object() or
// is_array() before indexing the result, as several tests do, to get a readable failure.
json readJson(const std::string& file) {
    const std::string text = readFile(file);
    return json::parse(text, nullptr, /*allow_exceptions=*/false);
}

// key -> (type, value as text), straight from the file, bypassing the game's own code.
std::map<std::string, std::pair<std::string, std::string>> storedRows(const std::string& db) {
    std::map<std::string, std::pair<std::string, std::string>> rows;
    sqlite3* h = nullptr;
    // A store that cannot be opened yields an empty map, so the comparison in the test fails
    // instead of the helper. The handle is closed below in either case, because SQLite may
    // allocate one even when opening fails.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT key, type, typeof(value), value FROM settings", -1, &st,
                           nullptr);
        // If preparing the statement failed, st is still null: the loop is skipped, and finalizing
        // a null statement does nothing.
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            auto col = [st](int i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            // Joins the type the game recorded with the storage class SQLite reports, so a whole
            // number reads "int/integer". A number stored as text would show up here even though
            // its printed value is the same.
            rows[col(0)] = {col(1) + "/" + col(2), col(3)};
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return rows;
}

// Covers the whole content of a dump in one run: clock, settings, object list and log.
TEST(CommandLine, AHeadlessRunDumpsTheStateAtExit) {
    GameProcess game;
    auto r = game.run(headless(game, {"--scene", "AppBasic", "--quit-after", "2", "--dump-state",
                                      "out.json", "--set", "TiltAdjustValue=0.25"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json dump = readJson(game.path("out.json"));
    ASSERT_TRUE(dump.is_object()) << readFile(game.path("out.json"));

    EXPECT_EQ(dump["scene"], "AppBasic");
    EXPECT_NEAR(dump["gameTime"].get<double>(), 2.0, 1e-3) << "simulated seconds, not real ones";
    EXPECT_EQ(dump["frame"], 120) << "fixed 1/60 s frames";
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_EQ(dump["exitReason"], "quit-after");
    // 0.25 has an exact binary form, so comparing for equality is sound here; a value such as 0.1
    // might not survive a trip through a narrower type.
    EXPECT_EQ(dump["settings"]["TiltAdjustValue"], (json{{"type", "float"}, {"value", 0.25}}));

    std::vector<std::pair<std::string, std::string>> objects;
    for (const json& o : dump["objects"])
        objects.emplace_back(o["path"], o["tag"]);
    // Compares whole vectors, so the order of the objects counts as well as which ones are listed.
    EXPECT_EQ(objects,
              (std::vector<std::pair<std::string, std::string>>{{"Root", "Player"},
                                                                {"Root/Child", "Untagged"},
                                                                {"Canvas", "UI"},
                                                                {"Canvas/Title", "Untagged"}}))
        << "inactive objects and their children are left out";

    ASSERT_TRUE(dump["log"].is_array());
    bool exitLogged = false;
    for (const json& line : dump["log"])
        exitLogged |= line["level"] == "info" && line["text"] == "exit: quit-after";
    EXPECT_TRUE(exitLogged) << dump["log"].dump();
}

// Runs the game twice on one GameProcess, and so on one data folder. Reading the database between
// the runs shows which side is at fault if the second run sees wrong values.
TEST(CommandLine, SetWritesTypedValuesThatLastIntoTheNextRun) {
    GameProcess game;
    // A limit of 0 still has to start the game and store the settings before it ends.
    auto first = game.run(headless(game, {"--scene", "AppBasic", "--quit-after", "0", "--set",
                                          "Level_Number=3", "--set", "Mode=car"}));
    ASSERT_EQ(first.exitCode, 0) << first.err;

    auto rows = storedRows(game.path("data/settings.db"));
    EXPECT_EQ(rows["Level_Number"], (std::pair<std::string, std::string>{"int/integer", "3"}));
    EXPECT_EQ(rows["Mode"], (std::pair<std::string, std::string>{"string/text", "car"}));

    // A second run, with no --set, reads what the first one stored.
    auto second = game.run(
        headless(game, {"--scene", "AppBasic", "--quit-after", "0", "--dump-state", "again.json"}));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const json dump = readJson(game.path("again.json"));
    EXPECT_EQ(dump["settings"]["Level_Number"], (json{{"type", "int"}, {"value", 3}}));
    EXPECT_EQ(dump["settings"]["Mode"], (json{{"type", "string"}, {"value", "car"}}));
}

// One refused command line: the arguments under test, and a piece of text the error output must
// contain.
struct UsageCase {
    std::vector<std::string> args;
    const char* message;
};
// GoogleTest finds this by argument type and uses it to name the failing case; without it the
// report would show the raw bytes of the struct.
void PrintTo(const UsageCase& c, std::ostream* os) {
    for (std::size_t i = 0; i < c.args.size(); ++i)
        *os << (i ? " " : "") << c.args[i];
}

class CommandLineUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineUsage, IsRefusedWithExitCodeTwoBeforeAnythingStarts) {
    GameProcess game;
    auto args = headless(game, GetParam().args);
    // The rest of the command line is valid, so the arguments from the table are the sole reason
    // for a refusal.
    args.insert(args.end(), {"--scene", "AppBasic", "--dump-state", "out.json"});
    // Should the refusal fail to come, the run must still end.
    if (std::find(args.begin(), args.end(), "--quit-after") == args.end())
        args.insert(args.end(), {"--quit-after", "1"});
    auto r = game.run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    // The missing files show that the refusal came first. In the case with two settings the first
    // one is valid, so finding no database also proves that nothing is stored until every setting
    // has been checked.
    EXPECT_FALSE(std::filesystem::exists(game.path("out.json"))) << "nothing ran";
    EXPECT_FALSE(std::filesystem::exists(game.path("data/settings.db"))) << "nothing was stored";
}

// The quit-after rows cover a negative number, one that is not a number, and 1e400, which is too
// large for a double. /dev/zero never reaches an end, so reading it as a script would not finish;
// the message shows that it is turned down for not being a regular file.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineUsage,
    testing::Values(
        UsageCase{{"--bogus"}, "--bogus"},
        UsageCase{{"--set", "Level_Number=3", "--set", "Lives=3"}, "unknown settings key 'Lives'"},
        UsageCase{{"--set", "Level_Number=three"}, "Level_Number takes a whole number"},
        UsageCase{{"--set", "TiltAdjustValue=inf"}, "TiltAdjustValue takes a finite number"},
        UsageCase{{"--set", "Level_Number"}, "expected KEY=VALUE"},
        UsageCase{{"--log-level", "loud"}, "--log-level"},
        UsageCase{{"--window", "0x600"}, "expected WIDTHxHEIGHT"},
        UsageCase{{"--ads", "sometimes"}, "--ads"},
        UsageCase{{"--video-result", "maybe"}, "--video-result"},
        UsageCase{{"--autopilot", "sometimes"}, "--autopilot"},
        UsageCase{{"--quit-after", "-1"}, "--quit-after"},
        UsageCase{{"--quit-after", "nan"}, "--quit-after"},
        UsageCase{{"--quit-after", "1e400"}, "--quit-after"},
        UsageCase{{"--script", "no-such-script.txt"}, "no-such-script.txt"},
        UsageCase{{"--script", "/dev/zero"},
                  "/dev/zero:0: cannot read /dev/zero: not a regular file"},
        UsageCase{{"--script", "."}, "--script"}));

// A script with one mistake in it, and the position and reason that must be reported.
struct ScriptErrorCase {
    const char* script;
    const char* message; // what stderr must hold, "script.txt:LINE: reason"
};
void PrintTo(const ScriptErrorCase& c, std::ostream* os) {
    *os << c.message;
}

class CommandLineScriptError : public testing::TestWithParam<ScriptErrorCase> {};

// The script is checked as a whole before the run, so a mistake on any line leaves no dump behind.
TEST_P(CommandLineScriptError, NamesTheLineAndRunsNothing) {
    GameProcess game;
    writeFile(game.path("script.txt"), GetParam().script);
    auto r = game.run(headless(
        game, {"--scene", "AppBasic", "--script", "script.txt", "--dump-state", "out.json"}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(game.path("out.json")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineScriptError,
    testing::Values(
        ScriptErrorCase{"fly away\n", "script.txt:1: unknown action 'fly'"},
        ScriptErrorCase{"wait 1\n\n# x\nwait forever\nquit\n",
                        "script.txt:4: wait: 'forever' is not a number of seconds"},
        ScriptErrorCase{"wait-until scene\n", "script.txt:1: wait-until scene takes a scene name"},
        ScriptErrorCase{"quit\nkey Q sideways\n", "script.txt:2: key: expected down or up"}));

TEST(CommandLine, AScriptDrivesTheRunAndCanDumpOnTheWay) {
    GameProcess game;
    // Both wait-until conditions are expected to hold when they are reached, so they should use up
    // no frames; the frame counts below depend on that.
    writeFile(game.path("script.txt"), "wait-until scene AppBasic\n"
                                       "wait 0.5   # half a second of frames\n"
                                       "wait-until active Root/Child timeout 1\n"
                                       "dump-state mid.json\n"
                                       "click Title\n" // input and interface are wired in
                                       "key Space down\n"
                                       "tilt 0 -1 0\n"
                                       "wait 0.25\n"
                                       "quit\n");
    auto r = game.run(headless(
        game, {"--scene", "AppBasic", "--script", "script.txt", "--dump-state", "end.json"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Half a second at 1/60 s per frame is 30 frames.
    EXPECT_EQ(readJson(game.path("mid.json"))["frame"], 30);
    const json end = readJson(game.path("end.json"));
    // The sum is 30 frames for the first wait, 2 for the click and 15 for the last quarter of a
    // second. The key and tilt lines add none.
    EXPECT_EQ(end["frame"], 47)
        << "the click held the script for two frames: the press, then the release";
    EXPECT_EQ(end["exitReason"], "script quit");
}

TEST(CommandLine, AFailedWaitExitsWithThreeAndStillDumps) {
    GameProcess game;
    // Nothing in the script loads the scene it waits for, so the wait can only time out, and the
    // quit after it must not turn the failure into a normal exit.
    writeFile(game.path("script.txt"), "wait-until scene Game_Play timeout 1\nquit\n");
    auto r = game.run(headless(
        game, {"--scene", "AppBasic", "--script", "script.txt", "--dump-state", "out.json"}));
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("line 1 (wait-until scene Game_Play timeout 1): timed out after 1 s; "
                         "the scene is 'AppBasic'"),
              std::string::npos)
        << r.err;
    const json dump = readJson(game.path("out.json"));
    EXPECT_EQ(dump["scene"], "AppBasic");
    // The timeout runs on unscaled time, so the dump shows the one second that was allowed.
    EXPECT_NEAR(dump["unscaledTime"].get<double>(), 1.0, 1e-3);
    // rfind with position 0 tests for a prefix: 0 means the reason begins with this text, whatever
    // follows it.
    EXPECT_EQ(dump["exitReason"].get<std::string>().rfind("script failed: line 1", 0), 0u)
        << dump["exitReason"];
}

// An object that does not exist must be named in the message, which tells a mistyped path from an
// object that is merely inactive.
TEST(CommandLine, AScriptTargetThatIsMissingExitsWithThree) {
    GameProcess game;
    writeFile(game.path("script.txt"), "wait-until active Root/Nothing timeout 0.5\n");
    auto r = game.run(headless(game, {"--scene", "AppBasic", "--script", "script.txt"}));
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("no object 'Root/Nothing' in scene 'AppBasic'"), std::string::npos)
        << r.err;
}

TEST(CommandLine, HeadlessScreenshotsAreDrawnOffscreen) {
    GameProcess game;
    // Takes one picture from the script and one through the option at exit, so both ways of asking
    // are covered.
    writeFile(game.path("script.txt"), "wait 0.1\nscreenshot mid.png\nwait 0.1\nquit\n");
    // The GL driver is unloaded at exit, so the sanitizer can neither name nor suppress what
    // it keeps; leaks are checked by every other run.
    auto r = game.run(headless(game, {"--scene", "AppBasic", "--script", "script.txt",
                                      "--screenshot", "end.png"}),
                      {"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first eight bytes of a PNG file are a fixed signature. Matching them shows that an image
    // was written, but says nothing about what is in the picture.
    for (const char* file : {"mid.png", "end.png"})
        EXPECT_EQ(readFile(game.path(file)).substr(0, 8), "\x89PNG\r\n\x1a\n") << file;
}

class CommandLineBadScene : public testing::TestWithParam<const char*> {};

// A scene that fails to load is a failure of the run, not of the command line: the exit code is 1
// and the dump is still written.
TEST_P(CommandLineBadScene, ExitsWithOneAfterTheDump) {
    GameProcess game;
    auto r = game.run(
        headless(game, {"--scene", GetParam(), "--quit-after", "1", "--dump-state", "out.json"}));
    EXPECT_EQ(r.exitCode, 1);
    const json dump = readJson(game.path("out.json"));
    EXPECT_EQ(dump["exitReason"], "scene '" + std::string(GetParam()) + "' failed to load");
    EXPECT_EQ(dump["frame"], 0) << "no frame ran";
    bool loaderSaidWhy = false;
    // The exit line names the scene too, so it is left out of the search. What must be found is a
    // separate error that mentions the scene, logged before the run gave up.
    for (const json& line : dump["log"])
        loaderSaidWhy |= line["level"] == "error" &&
                         line["text"].get<std::string>().find(GetParam()) != std::string::npos &&
                         line["text"].get<std::string>().rfind("exit:", 0) != 0;
    EXPECT_TRUE(loaderSaidWhy) << dump["log"].dump();
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineBadScene, testing::Values("NoSuchScene", "AppBroken"));

// An empty value must be refused and not treated as if the option were absent. That neither folder
// exists afterwards shows the game did not fall back to a default place.
TEST(CommandLine, AnEmptyDataDirIsAUsageError) {
    GameProcess game;
    // HOME and XDG_DATA_HOME point into the temporary folder: should the empty value fall back
    // to the save folder, it is this one and not the real one.
    auto r = game.run({"--headless", "--data-dir", "", "--assets", kAssets, "--scene", "AppBasic",
                       "--quit-after", "0"},
                      {"HOME=" + game.path("home"), "XDG_DATA_HOME=" + game.path("xdg")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(game.path("xdg")));
    EXPECT_FALSE(std::filesystem::exists(game.path("home")));
}

// An option that writes a file at exit, with a destination that has to fail.
struct ExitFileCase {
    const char* option;
    const char* file; // in the temporary folder unless absolute
};
void PrintTo(const ExitFileCase& c, std::ostream* os) {
    *os << c.option << ' ' << c.file;
}

class CommandLineExitFile : public testing::TestWithParam<ExitFileCase> {};

// A file asked for at exit that cannot be written turns the exit into a failure; a dump is
// never renamed over something that is not a regular file.
TEST_P(CommandLineExitFile, ThatCannotBeWrittenExitsWithOne) {
    GameProcess game;
    // The pipe, the link and the link's target are set up for every row and checked after it, so
    // each case also shows that the files it did not name were left alone.
    mkfifo(game.path("fifo").c_str(), 0600);
    std::filesystem::create_symlink(game.path("target.json"), game.path("link.json"));
    writeFile(game.path("target.json"), "kept");
    auto r = game.run(headless(game, {"--scene", "AppBasic", "--quit-after", "0.1",
                                      GetParam().option, GetParam().file}),
                      {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // The error must begin with the option's name, so the user can tell which of several exit
    // files failed.
    EXPECT_NE(r.err.find(std::string(GetParam().option) + ":"), std::string::npos) << r.err;
    // Writing to a temporary file and renaming it would replace the pipe or the link with a plain
    // file. The checks on their kind catch that, and the one on the content catches writing
    // through the link.
    EXPECT_TRUE(std::filesystem::is_fifo(game.path("fifo")));
    EXPECT_TRUE(std::filesystem::is_symlink(game.path("link.json")));
    EXPECT_EQ(readFile(game.path("target.json")), "kept");
}

// On Linux /dev/full can be opened but refuses every write for lack of space, so those rows test
// that errors during writing are noticed, not just errors on opening.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineExitFile,
                         testing::Values(ExitFileCase{"--perf", "/dev/full"},
                                         ExitFileCase{"--screenshot", "/dev/full"},
                                         ExitFileCase{"--dump-state", "fifo"},
                                         ExitFileCase{"--dump-state", "link.json"}));

} // namespace

namespace {

// A whole parked level of the real game: the zone's per-step trace lines stay off the
// terminal unless asked for, and the dump still reaches back to the level's first line.
TEST(CommandLine, TraceLinesPrintOnlyAtDebugAndFoldInTheDump) {
    // The same level is played at both log levels, each time with a new GameProcess, so the second
    // run does not start from settings stored by the first.
    for (const char* level : {"info", "debug"}) {
        SCOPED_TRACE(level);
        GameProcess game;
        auto r = game.run({"--headless", "--data-dir", game.path("data"), "--scene",
                           "Game_Play", "--set", "Mode=car", "--set", "Car_number=1", "--set",
                           "Level_Number=1", "--set", "Free_Time=time", "--autopilot",
                           "--quit-after", "120", "--log-level", level, "--dump-state",
                           "out.json"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const bool debug = std::string(level) == "debug";
        // Comparing with debug checks both directions: the line must appear in the debug run and
        // must be absent from the info run.
        EXPECT_EQ(r.err.find("[debug] player tag==body") != std::string::npos, debug) << r.err;
        EXPECT_EQ(r.err.find("[debug] 1\n") != std::string::npos, debug) << r.err;
        EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;

        const json dump = readJson(game.path("out.json"));
        ASSERT_TRUE(dump["log"].is_array());
        std::size_t written = 0, tagLines = 0;
        bool levelLine = false;
        for (const json& line : dump["log"]) {
            // A line that repeats is stored once with a count, and one without a count stands for
            // a single line. The sum is therefore the number of lines logged, whatever the folding
            // did.
            written += line.value("count", std::size_t(1));
            // Looked for in both runs: the dump holds debug lines even when the terminal does not
            // show them.
            levelLine |= line["level"] == "debug" && line["text"] == "1";
            if (line["text"] == "player tag==body")
                tagLines += line.value("count", std::size_t(1));
        }
        EXPECT_TRUE(levelLine) << "the level's first line is still there";
        EXPECT_GE(tagLines, 400u) << "two full parking bars";
        // Proves that the folding works: if 2000 lines were logged, the dump must hold fewer than
        // 500 entries.
        EXPECT_LT(dump["log"].size(), written / 4) << dump["log"].dump();
    }
}

} // namespace

namespace {

// What the player sees in a real level can be read from the dump: where the car stands, what
// the objective says and what the speedometer reads.
TEST(CommandLine, TheDumpShowsWhereObjectsStandAndWhatTextsSay) {
    GameProcess game;
    auto r = game.run({"--headless", "--data-dir", game.path("data"), "--scene", "Game_Play",
                       "--set", "Mode=car", "--set", "Car_number=1", "--set", "Level_Number=2",
                       "--quit-after", "6", "--dump-state", "out.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json dump = readJson(game.path("out.json"));
    ASSERT_TRUE(dump["objects"].is_array());
    // Points into dump, which is const and outlives it, so the pointer stays valid after the loop.
    const json* car = nullptr;
    std::string objective, speed;
    for (const json& o : dump["objects"]) {
        const std::string path = o["path"];
        // Keeps the first object tagged Player and ignores later ones.
        if (o["tag"] == "Player" && !car)
            car = &o;
        // Matches the end of the path, so the test does not depend on where in the scene the
        // banner hangs. A missing text leaves the string empty, and the check after the loop then
        // fails.
        if (path.ends_with("Objective/Objective_text"))
            objective = o.value("text", "");
        if (path.find("Speedometer") != std::string::npos && path.ends_with("Value"))
            speed = o.value("text", "");
        EXPECT_EQ(o["position"].size(), 3u) << o.dump();
        EXPECT_EQ(o["rotation"].size(), 3u) << o.dump();
    }
    ASSERT_NE(car, nullptr);
    // The JSON library compares numbers by value, so a position of 0.0, 0.0, 0.0 equals this one
    // and a car left at the origin is caught.
    EXPECT_NE((*car)["position"], json::parse("[0, 0, 0]")) << "placed at its level's start";
    EXPECT_FALSE(objective.empty()) << "the objective banner has typed its first words";
    EXPECT_EQ(speed, "0") << "standing at the start";
}

} // namespace

// The README's own example: a gameplay scene started with no vehicle chosen takes vehicle 1.
TEST(CommandLine, AGameplaySceneStartedWithoutAVehicleTakesVehicleOne) {
    GameProcess game;
    // Mode and level are set but Car_number is left out on purpose, and the new data folder holds
    // no earlier choice.
    auto r = game.run({"--headless", "--data-dir", game.path("data"), "--assets", AP_ASSETS,
                       "--scene", "Game_Play", "--set", "Mode=car", "--set", "Level_Number=3",
                       "--quit-after", "1", "--dump-state", "out.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("no vehicle chosen for Game_Play: taking Car_number=1"), std::string::npos)
        << r.err;
    // This message would mean that a part of the scene had started without a vehicle to follow, so
    // the choice has to be made before the scene needs it.
    EXPECT_EQ(r.err.find("You must specify the player transform"), std::string::npos) << r.err;
    const json dump = readJson(game.path("out.json"));
    // The fallback has to end up in the settings, with its type, and not just in the log.
    EXPECT_EQ(dump["settings"]["Car_number"], (json{{"type", "int"}, {"value", 1}}));
    const auto& objects = dump["objects"];
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [](const json& o) {
        return o["tag"] == "Player";
    })) << "somebody to drive";
}
