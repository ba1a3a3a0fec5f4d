// The game's command line. Parsing stops the program early only for --help and --version
// (exit 0) and for usage errors (CLI11's message on stderr, exit 2): an unknown option, a bad
// value, or a --set whose key the game does not know or whose value does not fit the key's
// type. A run that gets past parseOptions has options that all make sense.
#pragma once

#include "adsdk/TestNetworkOptions.h"
#include "engine/core/Log.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    std::string dataDir; // "" for the platform's save folder
    bool headless = false;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Pixels a notch or rounded corners spoil at the left, bottom, right and top: SDL 2 has
    // no query for them, so a phone build or a player passes them in.
    std::array<float, 4> safeArea{};
    std::string scene = "MainMenu";
    std::string scriptFile;
    bool autopilot = false;
    // Whose hands the bot drives with: "on" (its own), "human", "human-touch".
    std::string autopilotHands = "on";
    std::optional<double> quitAfter; // real seconds in a window, simulated seconds headless
    std::string screenshot;
    std::vector<std::pair<std::string, std::string>> sets; // in the order given
    std::string dumpState;
    std::string perfFile; // frame times, first frame, memory: for the benchmarks
    eng::LogLevel logLevel = eng::LogLevel::Info;
    std::string assets; // "" for the default (see defaultAssetsDir)
    // What the test ad networks do when asked for an ad, and how a rewarded video ends.
    adsdk::Fill ads = adsdk::Fill::Ready;
    adsdk::VideoOutcome videoResult = adsdk::VideoOutcome::Finished;
};

// -1 to go on with OUT filled in; otherwise the exit code to leave with.
int parseOptions(int argc, char** argv, Options& out);

// The first assets folder that exists of: the installed one (../share/airport-parking/assets
// from the binary), "assets" beside the binary, the source tree of this build; else the second.
std::string defaultAssetsDir();

} // namespace app
