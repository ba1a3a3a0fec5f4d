/*
 * Drives a bare Log, without an engine, through its whole path: a line is written, printed to
 * stderr if its level is high enough, and kept in entries(). Printing and keeping are checked
 * apart, since the print level must not decide what is remembered. Repeated lines fold into a
 * recent entry that counts them, and once the kept window is full the oldest entries go.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(LogTest, PrintsFromItsLevelUpAndKeepsEveryLine) {
    struct Case {
        const char* level;
        const char* printed;
    };
    for (const Case& c : {Case{nullptr, "[info] i\n[warning] w\n[error] e\n"},
                          Case{"debug", "[debug] d\n[info] i\n[warning] w\n[error] e\n"},
                          Case{"warning", "[warning] w\n[error] e\n"},
                          Case{"error", "[error] e\n"}}) {
        SCOPED_TRACE(c.level ? c.level : "default");
        Log log;
        if (c.level) {
            // Starts at Info so that a parse which reports success without writing its result
            // fails for every other level name.
            LogLevel level = LogLevel::Info;
            ASSERT_TRUE(parseLogLevel(c.level, level));
            EXPECT_STREQ(logLevelName(level), c.level);
            log.setPrintLevel(level);
        }
        ::testing::internal::CaptureStderr();
        log.debug("d");
        log.info("i");
        log.warning("w");
        log.error("e");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.printed);
        EXPECT_EQ(log.entries().size(), 4u) << "printed or not, every line is kept";
    }
    LogLevel untouched = LogLevel::Warning;
    EXPECT_FALSE(parseLogLevel("loud", untouched));
    EXPECT_EQ(untouched, LogLevel::Warning);
}

// A trigger writes a trace line for every collider in it on every physics step; minutes of
// that must not push the start of the level out of the kept window.
TEST(LogTest, LinesRepeatedEveryStepFoldIntoOneEntryEachAndTheLevelsStartStaysKept) {
    Log log;
    log.setPrinting(false);
    log.info("scene Game_Play loaded");
    log.error("a real error");
    // The two lines alternate, so folding has to look further back than the last entry. Unfolded
    // they would make 6 * kKeptLines entries and push both opening lines out.
    for (int step = 0; step < 3 * int(Log::kKeptLines); ++step) {
        log.debug("player tag==Player");
        log.debug("player tag==body");
    }
    ASSERT_EQ(log.entries().size(), 4u);
    EXPECT_EQ(log.entries().front().text, "scene Game_Play loaded");
    EXPECT_EQ(log.entries()[2].repeats, 3 * Log::kKeptLines);
    // count() adds up repeats, not entries: this text has a single entry.
    EXPECT_EQ(log.count(LogLevel::Debug, "player tag==body"), 3 * Log::kKeptLines);
    EXPECT_EQ(log.count(LogLevel::Debug), 6 * Log::kKeptLines);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);

    // Only a recent line folds, and only with its own level: older history stays in order.
    log.warning("player tag==body");
    // kFoldWindow different lines put the first scene entry out of folding's reach, so the same
    // text below gets an entry of its own, and count() finds 1 + 1.
    for (int i = 0; i < int(Log::kFoldWindow); ++i)
        log.info("line " + std::to_string(i));
    log.info("scene Game_Play loaded");
    EXPECT_EQ(log.entries().back().text, "scene Game_Play loaded");
    EXPECT_EQ(log.entries().back().repeats, 1u);
    EXPECT_EQ(log.count(LogLevel::Info, "scene Game_Play loaded"), 2u);
    EXPECT_EQ(log.count(LogLevel::Warning, "player tag==body"), 1u);
}

TEST(LogTest, TheWindowStillDropsTheOldestOfManyDifferentLines) {
    Log log;
    log.setPrinting(false);
    for (std::size_t i = 0; i < Log::kKeptLines + 10; ++i)
        log.info("line " + std::to_string(i));
    EXPECT_EQ(log.entries().size(), Log::kKeptLines);
    EXPECT_EQ(log.entries().front().text, "line 10");
}

} // namespace
} // namespace eng
