// Runs the real game binary headless on an input script in a fresh data folder and reads
// back its state dump, so a test sees what a player's taps did to the store and the scene.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace menutest {

struct GameRun {
    int exitCode = -1;
    nlohmann::json dump;                     // the exit dump
    std::vector<nlohmann::json> scriptDumps; // dump-state 1, 2, ... of the script, in order
    std::string output;                      // stdout and stderr

    // Runs SCRIPT with the given extra arguments (e.g. "--set", "Game_coins=30000").
    static GameRun play(const std::vector<std::string>& scriptLines,
                        const std::vector<std::string>& args = {});

    bool active(const std::string& path, const nlohmann::json& d) const;
    bool active(const std::string& path) const { return active(path, dump); }
    std::string str(const std::string& key) const;
    long long integer(const std::string& key) const;
    std::size_t logged(const std::string& level, const std::string& text) const;
};

} // namespace menutest
