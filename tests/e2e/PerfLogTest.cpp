// --perf, which the benchmarks and the soak read: a figure for every frame, when the first one
// ended, and a memory and object sample each second of game time.
#include "GameSession.h"

#include <gtest/gtest.h>

#include <ctime>

namespace e2e {
namespace {

TEST(PerfLog, RecordsEveryFrameAndASampleEachSecond) {
    GameSession game;
    const double before = static_cast<double>(std::time(nullptr));
    const RunResult run = game.play("wait 2.5\nquit\n", {"--perf", "perf.json"});
    ASSERT_EQ(run.exitCode, 0) << run.report();
    const nlohmann::json perf =
        nlohmann::json::parse(readText(run.dir / "perf.json"), nullptr, false);
    ASSERT_TRUE(perf.is_object());

    // Headless frames are 1/60 s: 2.5 s is 150 of them, plus the one the quit comes in.
    const std::size_t frames = perf["frames"];
    EXPECT_NEAR(static_cast<double>(frames), 151.0, 1.0);
    EXPECT_EQ(perf["frameMs"].size(), frames);
    for (const auto& ms : perf["frameMs"])
        EXPECT_GE(ms.get<double>(), 0.0);
    EXPECT_FALSE(perf["firstFrameShown"]) << "headless shows nothing";
    EXPECT_GE(perf["firstFrameEpoch"].get<double>(), before - 1.0);
    EXPECT_GT(perf["peakRssKb"].get<long>(), 0);

    // Seconds 0, 1 and 2 of game time, each with what was alive then.
    const auto& samples = perf["samples"];
    ASSERT_EQ(samples.size(), 3u) << samples.dump();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(samples[i]["t"].get<double>(), static_cast<double>(i), 1.0 / 60 + 1e-6);
        EXPECT_GT(samples[i]["rssKb"].get<long>(), 0);
        EXPECT_GT(samples[i]["objects"].get<long>(), 0) << "the menu's objects";
    }
}

} // namespace
} // namespace e2e
