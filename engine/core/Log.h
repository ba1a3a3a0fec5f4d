// The engine's log: four levels, written to stderr from the chosen level up (debug, the
// game's trace lines, is not printed unless asked for), and every line kept in memory (a
// bounded window of the latest lines) so that tests and state dumps can read what was said.
// A line that repeats one of the last few kept lines is counted on that entry instead of kept
// again, so that a trace written every physics step does not push the start of a level out of
// the window. One Log belongs to one Engine; nothing here is process-wide.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2 };

const char* logLevelName(LogLevel level);
// "debug", "info", "warning", "error"; false for anything else.
bool parseLogLevel(std::string_view text, LogLevel& out);

struct LogEntry {
    LogLevel level;
    std::string text;
    std::size_t repeats = 1; // how many times the line was written
};

class Log {
public:
    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Lines below this level are still kept in memory but not printed.
    void setPrintLevel(LogLevel level) { printLevel_ = level; }
    void setPrinting(bool on) { printing_ = on; }

    const std::deque<LogEntry>& entries() const { return entries_; }
    // How many lines of exactly this level and text were logged (within the kept window),
    // repeats included.
    std::size_t count(LogLevel level, std::string_view text) const;
    std::size_t count(LogLevel level) const;
    bool contains(std::string_view fragment) const;
    void clear() { entries_.clear(); }

    // A long soak must not grow memory: only the latest lines are kept.
    static constexpr std::size_t kKeptLines = 4000;
    // How far back a repeated line looks for its entry: enough for the few lines a trigger
    // writes each step for the colliders it holds.
    static constexpr std::size_t kFoldWindow = 4;

private:
    std::deque<LogEntry> entries_;
    LogLevel printLevel_ = LogLevel::Info;
    bool printing_ = true;
};

} // namespace eng
