/*
 * Turns the command line into an Options in two steps. CLI11 first parses argv and runs a
 * validator on the checked values, so a bad one ends the parse before any conversion. Some options
 * are bound straight to fields of the result, while those needing another type land in local
 * strings and are converted afterwards by the same helpers the validators used. The assets folder
 * is looked up last, and only when none was given.
 */
#include "app/Options.h"

#include "engine/core/FloatText.h"
#include "engine/store/Settings.h"
#include "game/state/Prefs.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <charconv>
#include <cmath>
#include <filesystem>

namespace app {

namespace {

// Replaces CLI11's own error codes, which differ by kind of mistake, with a single one.
constexpr int kUsageError = 2;

// Splits at the first x, so 1280x720 gives 1280 and 720, while 12x34x5 fails because 34x5 is not a
// whole number. WIDTH may already be written when the height turns out bad, so the outputs count
// only on true.
bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    // from_chars stops quietly at the first character it cannot use, hence the test that it
    // reached the end: 720p is refused. It also takes no leading space or plus sign.
    auto whole = [](std::string_view s, int& out) {
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && ec == std::errc() && ptr == s.data() + s.size() && out > 0 &&
               out <= 16384;
    };
    const std::string_view s(text);
    return whole(s.substr(0, x), width) && whole(s.substr(x + 1), height);
}

// Only the first equals sign separates, so a=b=c gives key a and value b=c. An empty value (a=)
// passes; an empty key (=b) does not.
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
    std::filesystem::path base;
    // SDL may return null here. The base then stays empty and the candidates built on it are
    // relative to the working directory.
    if (char* dir = SDL_GetBasePath()) {
        base = dir;
        SDL_free(dir);
    }
    // Nearest first: an installed game reads its own copy even while the tree it was built
    // from is still there, and a binary copied out with assets/ beside it reads those.
    std::vector<std::filesystem::path> candidates;
#ifdef AP_INSTALLED_ASSETS
    candidates.push_back(base / AP_INSTALLED_ASSETS);
#endif
    candidates.push_back(base / "assets");
#ifdef AP_ASSETS
    candidates.emplace_back(AP_ASSETS);
#endif
    for (const std::filesystem::path& dir : candidates) {
        // With an error code the test does not throw, so a folder that cannot be examined counts
        // as absent and the search goes on.
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec))
            return dir.lexically_normal().string();
    }
    // Reached when no candidate is a folder, so a caller may get a path that does not exist.
    return (base / "assets").string();
}

// A failed parse can leave OUT partly filled, since some options write into it directly; use it
// only after -1.
int parseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"A 3D driving-and-parking game set at an airport.", "airport-parking"};
    cli.get_formatter()->column_width(30);

    // A --set is checked against the game's key table on a throwaway store, so that a bad
    // one is a usage error and nothing of the run, not even the real store, has started yet.
    eng::Log scratchLog;
    scratchLog.setPrinting(false);
    std::unique_ptr<eng::Settings> scratch = eng::Settings::inMemory(scratchLog);
    // A CLI11 validator returns an empty string to accept and the error text to refuse. The empty
    // description passed last keeps the check from adding words to the help. The lambda holds the
    // scratch store by reference, so that store has to live until the parse is done.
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

    // An empty folder name would quietly fall back to the real save folder.
    const CLI::Validator notEmpty(
        [](std::string& text) -> std::string {
            return text.empty() ? "expected a folder name, not an empty one" : std::string();
        },
        "");
    // NaN passes a plain "non-negative" check, and a NaN deadline is never reached.
    const CLI::Validator secondsCheck(
        [](std::string& text) -> std::string {
            double v = 0.0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = eng::floatFromChars(text.data(), end, v);
            // The end test refuses 5s, and the finite test refuses inf, which the number parser
            // itself can accept.
            if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v) || v < 0.0)
                return "expected a finite number of seconds, 0 or more, not '" + text + "'";
            return {};
        },
        "");

    // The help text names the choices; the validators only check them.
    auto oneOf = [](std::vector<std::string> names) {
        return CLI::IsMember(names).description("");
    };

    // An empty string after the parse means the option was not given, and the default already in
    // OUT stands.
    std::string window, logLevel, ads, videoResult;
    std::vector<std::string> sets;
    // Negative means not given: secondsCheck lets no negative number through, and 0 remains a real
    // request.
    double quitAfter = -1.0;
    cli.add_option("--data-dir", out.dataDir,
                   "Folder of the settings store (default: the save folder)")
        ->type_name("DIR")
        ->check(notEmpty);
    cli.add_flag("--headless", out.headless,
                 "No window and no sound; fixed 1/60 s frames at full speed");
    cli.add_option("--window", window, "Window size")->type_name("WxH")->check(sizeCheck);
    cli.add_flag("--fullscreen", out.fullscreen, "Full screen");
    // Takes exactly four numbers, as in 40,0,40,20, each checked to be zero or more.
    std::vector<float> safeArea;
    cli.add_option("--safe-area", safeArea,
                   "Edges the controls keep clear of, in pixels (a notch, rounded corners)")
        ->type_name("L,B,R,T")
        ->expected(4)
        ->delimiter(',')
        ->check(CLI::NonNegativeNumber.description(""));
    cli.add_option("--scene", out.scene, "Scene to start in")
        ->type_name("NAME")
        ->capture_default_str();
    cli.add_option("--script", out.scriptFile, "Run an input script")
        ->type_name("FILE")
        ->check(CLI::ExistingFile.description(""));
    std::string autopilot;
    // The value is optional, so a bare --autopilot leaves the string empty. The option's count is
    // what tells that case from no --autopilot at all.
    CLI::Option* autopilotOption =
        cli.add_option("--autopilot", autopilot,
                       "A bot drives to the parking targets; MODE human keeps it to a "
                       "person's eyes and hands, human-touch on the on-screen controls")
            ->type_name("[MODE]")
            ->expected(0, 1)
            ->check(oneOf({"on", "human", "human-touch"}));
    cli.add_option("--quit-after", quitAfter,
                   "Quit after this many seconds (simulated seconds when headless)")
        ->type_name("SECONDS")
        ->check(secondsCheck);
    cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame at exit")
        ->type_name("FILE");
    // One value per --set stops a vector option from swallowing the arguments after it, and
    // TakeAll keeps every repetition in the order given.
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
    cli.add_option("--log-level", logLevel,
                   "Lowest level printed: debug, info, warning or error (default info)")
        ->type_name("LEVEL")
        ->check(oneOf({"debug", "info", "warning", "error"}));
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

#ifdef AP_VERSION
    cli.set_version_flag("--version", "airport-parking " AP_VERSION, "Print the version and exit");
#endif

    // CLI11 also throws for --help and --version. Its exit call prints the right text and returns
    // 0 for those, which is passed on unchanged.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? 0 : kUsageError;
    }

    // The validators have already accepted these texts, so the results of the conversions below
    // are not looked at.
    if (!window.empty())
        parseSize(window, out.width, out.height);
    if (!logLevel.empty())
        eng::parseLogLevel(logLevel, out.logLevel);
    if (!ads.empty())
        adsdk::parseFill(ads, out.ads);
    if (!videoResult.empty())
        adsdk::parseVideoOutcome(videoResult, out.videoResult);
    if (autopilotOption->count() > 0) {
        out.autopilot = true;
        // The bare form means the bot's own hands, the same as writing on.
        out.autopilotHands = autopilot.empty() ? "on" : autopilot;
    }
    if (quitAfter >= 0.0)
        out.quitAfter = quitAfter;
    // With no --safe-area the vector is empty and the four insets stay 0.
    for (std::size_t i = 0; i < safeArea.size() && i < out.safeArea.size(); ++i)
        out.safeArea[i] = safeArea[i];
    for (const std::string& text : sets) {
        std::string key, value;
        // Cannot fail here, as settingCheck split the same text. A repeated key is kept as a
        // separate entry.
        splitSetting(text, key, value);
        out.sets.emplace_back(std::move(key), std::move(value));
    }
    if (out.assets.empty())
        out.assets = defaultAssetsDir();
    return -1;
}

} // namespace app
