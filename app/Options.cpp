/*
 * Turns the command line into an Options value and rejects malformed values before the run begins.
 * parseOptions registers the options with a CLI11 parser, whose validators use parseSize,
 * splitSetting and the game's key table to turn bad text into a parse error. Only after a clean
 * parse are the collected strings converted and stored. The result is -1 when the run should go
 * on, and otherwise the exit code to leave with: 0 when the parser ended normally, as for --help,
 * or 2 for a usage error.
 */
#include "app/Options.h"

#include "engine/store/Settings.h"
#include "game/state/Prefs.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <charconv>
#include <filesystem>

namespace app {

namespace {

constexpr int kUsageError = 2;

// Splits at the first x and needs a whole number from 1 to 16384 on each side: 1280x720 gives 1280
// and 720, while 1280x, 0x720 and 1280x720x2 fail. The width may already be written when the
// height turns out bad, so the outputs count only when the result is true.
bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    auto whole = [](std::string_view s, int& out) {
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // from_chars stops without an error at the first character that is not part of the number,
        // so the end pointer is compared too; otherwise 720px would pass as 720.
        return !s.empty() && ec == std::errc() && ptr == s.data() + s.size() && out > 0 &&
               out <= 16384;
    };
    const std::string_view s(text);
    return whole(s.substr(0, x), width) && whole(s.substr(x + 1), height);
}

// Only the first equals sign separates, so a=b=c gives key a and value b=c. An empty value is
// accepted, an empty key is not.
bool splitSetting(const std::string& text, std::string& key, std::string& value) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    key = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

} // namespace

std::string defaultAssetsDir() {
#ifdef AP_ASSETS
    // A folder fixed at build time wins as long as it exists on the machine running the game.
    if (std::filesystem::is_directory(AP_ASSETS))
        return AP_ASSETS;
#endif
    std::string dir;
    // SDL_GetBasePath may return null; dir then stays empty and the result is the relative path
    // assets. The string belongs to the caller and has to be released with SDL_free.
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    return (std::filesystem::path(dir) / "assets").string();
}

int parseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"A 3D driving-and-parking game set at an airport.", "airport-parking"};
    cli.get_formatter()->column_width(30);

    // A --set is checked against the game's key table on a throwaway store, so that a bad
    // one is a usage error and nothing of the run, not even the real store, has started yet.
    eng::Log scratchLog;
    scratchLog.setPrinting(false);
    std::unique_ptr<eng::Settings> scratch = eng::Settings::inMemory(scratchLog);
    const CLI::Validator settingCheck(
        [&scratch](std::string& text) -> std::string {
            std::string key, value, error;
            if (!splitSetting(text, key, value))
                return "expected KEY=VALUE, not '" + text + "'";
            if (!game::setTyped(*scratch, key, value, error))
                return error;
            return {};
        },
        "");
    const CLI::Validator sizeCheck(
        [](std::string& text) -> std::string {
            int w = 0, h = 0;
            return parseSize(text, w, h)
                       ? std::string()
                       : "expected WIDTHxHEIGHT (e.g. 1280x720), not '" + text + "'";
        },
        "");

    // The help text names the choices; the validators only check them.
    auto oneOf = [](std::vector<std::string> names) {
        return CLI::IsMember(names).description("");
    };

    std::string window, logLevel, ads, videoResult;
    std::vector<std::string> sets;
    // A negative value means the option was not given: the validator lets no negative number
    // through, and 0 has to remain a real request.
    double quitAfter = -1.0;
    cli.add_option("--data-dir", out.dataDir,
                   "Folder of the settings store (default: the save folder)")
        ->type_name("DIR");
    cli.add_flag("--headless", out.headless,
                 "No window and no sound; fixed 1/60 s frames at full speed");
    cli.add_option("--window", window, "Window size")->type_name("WxH")->check(sizeCheck);
    cli.add_flag("--fullscreen", out.fullscreen, "Full screen");
    cli.add_option("--scene", out.scene, "Scene to start in")
        ->type_name("NAME")
        ->capture_default_str();
    cli.add_option("--script", out.scriptFile, "Run an input script")
        ->type_name("FILE")
        ->check(CLI::ExistingFile.description(""));
    cli.add_flag("--autopilot", out.autopilot, "A bot drives to the parking targets");
    cli.add_option("--quit-after", quitAfter,
                   "Quit after this many seconds (simulated seconds when headless)")
        ->type_name("SECONDS")
        ->check(CLI::NonNegativeNumber.description(""));
    cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame at exit")
        ->type_name("FILE");
    // Taking one value per --set keeps it from swallowing the words after it, and TakeAll keeps
    // the repeats together instead of reducing them to one.
    cli.add_option("--set", sets, "Write a settings key before the first scene (repeatable)")
        ->type_name("KEY=VALUE")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(settingCheck);
    cli.add_option("--dump-state", out.dumpState, "Write the game's state as JSON at exit")
        ->type_name("FILE");
    cli.add_option("--perf", out.perfFile,
                   "Write frame times, start-up and memory figures as JSON at exit")
        ->type_name("FILE");
    cli.add_option("--log-level", logLevel, "Lowest level printed: info, warning or error")
        ->type_name("LEVEL")
        ->check(oneOf({"info", "warning", "error"}));
    cli.add_option("--assets", out.assets, "Assets folder")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    cli.add_option("--ads", ads, "Test ad networks: ready, empty or failing")
        ->type_name("MODE")
        ->check(oneOf({"ready", "empty", "failing"}));
    cli.add_option("--video-result", videoResult,
                   "How test videos end: finished, skipped or failed")
        ->type_name("RESULT")
        ->check(oneOf({"finished", "skipped", "failed"}));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the error text and returns the library's own code, which
        // differs by kind of error; the nonzero ones are folded into 2.
        const int code = cli.exit(e);
        return code == 0 ? 0 : kUsageError;
    }

    // The conversions below ignore their return values because the validators have already
    // accepted the same text. An option that was not given leaves an empty string and keeps the
    // default in out.
    if (!window.empty())
        parseSize(window, out.width, out.height);
    if (!logLevel.empty())
        eng::parseLogLevel(logLevel, out.logLevel);
    if (!ads.empty())
        adsdk::parseFill(ads, out.ads);
    if (!videoResult.empty())
        adsdk::parseVideoOutcome(videoResult, out.videoResult);
    if (quitAfter >= 0.0)
        out.quitAfter = quitAfter;
    for (const std::string& text : sets) {
        std::string key, value;
        splitSetting(text, key, value);
        out.sets.emplace_back(std::move(key), std::move(value));
    }
    if (out.assets.empty())
        out.assets = defaultAssetsDir();
    return -1;
}

} // namespace app
