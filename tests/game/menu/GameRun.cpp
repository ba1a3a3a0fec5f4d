/*
 * Plays an input script against the real game in a child process and keeps what it left behind.
 * play writes the script into its own temp folder, runs the game through the shell, and loads exit
 * code, output and dumps into a GameRun before the folder is deleted. The const queries then read
 * those JSON dumps, with no further contact with the process.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace menutest {

namespace {

// Closes the quote, adds an escaped one and reopens, since a single-quoted shell word can't hold a
// quote: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that can't be opened gives null and malformed JSON a discarded value, so neither throws
// here.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        return {};
    return nlohmann::json::parse(in, nullptr, false);
}

} // namespace

GameRun GameRun::play(const std::vector<std::string>& scriptLines,
                      const std::vector<std::string>& args) {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("menu-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int dumps = 0;
    {
        // The inner scope closes the script file, so its text is written out before the game
        // starts.
        std::ofstream script(dir / "script.txt");
        for (const std::string& line : scriptLines) {
            if (line == "dump") {
                script << "dump-state "
                       << (dir / ("dump" + std::to_string(++dumps) + ".json")).string() << "\n";
                continue;
            }
            script << line << "\n";
        }
    }
    std::string cmd = quoted(AP_GAME_BINARY) + " --headless --log-level warning --data-dir " +
                      quoted((dir / "data").string()) + " --script " +
                      quoted((dir / "script.txt").string()) + " --dump-state " +
                      quoted((dir / "exit.json").string()) + " --quit-after 120";
    for (const std::string& a : args)
        cmd += " " + quoted(a);
    cmd += " > " + quoted((dir / "out.txt").string()) + " 2>&1";
    GameRun run;
    const int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(dir / "out.txt");
    std::stringstream ss;
    ss << out.rdbuf();
    run.output = ss.str();
    run.dump = readJson(dir / "exit.json");
    // An unreadable dump still takes its slot, so scriptDumps[1] stays the second dump of the
    // script.
    for (int i = 1; i <= dumps; ++i)
        run.scriptDumps.push_back(readJson(dir / ("dump" + std::to_string(i) + ".json")));
    std::filesystem::remove_all(dir);
    return run;
}

bool GameRun::active(const std::string& path, const nlohmann::json& d) const {
    if (!d.contains("objects"))
        return false;
    for (const auto& o : d["objects"])
        if (o.value("path", "") == path)
            return true;
    return false;
}

std::string GameRun::str(const std::string& key) const {
    const auto& s = dump["settings"];
    return s.contains(key) ? s[key].value("value", std::string()) : std::string();
}

long long GameRun::integer(const std::string& key) const {
    const auto& s = dump["settings"];
    return s.contains(key) ? s[key].value("value", 0LL) : 0;
}

// Sums repeat counts: a matching entry with count 3 and one without a count give 4.
std::size_t GameRun::logged(const std::string& level, const std::string& text) const {
    std::size_t n = 0;
    if (dump.contains("log"))
        for (const auto& e : dump["log"])
            n += e.value("level", "") == level && e.value("text", "") == text
                     ? e.value("count", std::size_t(1))
                     : 0;
    return n;
}

} // namespace menutest
