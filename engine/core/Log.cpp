/*
 * Stores, folds and prints log lines, and answers queries over what is kept. Every line goes
 * through write, which updates the deque before printing; the queries scan that deque, so they
 * lose whatever has been dropped from its front.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

// Matching is case-sensitive, and out keeps its old value on failure.
bool parseLogLevel(std::string_view text, LogLevel& out) {
    if (text == "debug") out = LogLevel::Debug;
    else if (text == "info") out = LogLevel::Info;
    else if (text == "warning") out = LogLevel::Warning;
    else if (text == "error") out = LogLevel::Error;
    else return false;
    return true;
}

void Log::write(LogLevel level, std::string_view text) {
    bool folded = false;
    // Searches newest first; the size test stops the index wrapping below zero.
    for (std::size_t i = 0; i < kFoldWindow && i < entries_.size(); ++i) {
        LogEntry& e = entries_[entries_.size() - 1 - i];
        if (e.level == level && e.text == text) {
            ++e.repeats;
            folded = true;
            break;
        }
    }
    if (!folded) {
        // Dropping the oldest entry also drops its repeats, so counts can fall.
        if (entries_.size() >= kKeptLines) entries_.pop_front();
        entries_.push_back({level, std::string(text)});
    }
    // Folded lines still print each time.
    if (printing_ && level >= printLevel_) {
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
}

std::size_t Log::count(LogLevel level, std::string_view text) const {
    std::size_t n = 0;
    // Sums because equal lines can sit in separate entries: after A B C D E, another A is beyond
    // the window of 4 and gets its own.
    for (const auto& e : entries_) n += (e.level == level && e.text == text) ? e.repeats : 0;
    return n;
}

std::size_t Log::count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += (e.level == level) ? e.repeats : 0;
    return n;
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace eng
