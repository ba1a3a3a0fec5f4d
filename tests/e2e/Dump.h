// Dump: a state dump the game wrote (at exit, or by a script's dump-state), read back for a
// test. A missing or unreadable file gives an empty dump whose every question answers
// "nothing there" (ok() false), so a test states what it expected instead of crashing.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

class Dump {
  public:
    Dump() = default;
    explicit Dump(nlohmann::json j) : j_(std::move(j)) {}
    static Dump read(const std::filesystem::path& file);

    bool ok() const { return j_.is_object(); }
    std::string scene() const;
    double gameTime() const;
    double unscaledTime() const;
    double timeScale() const;
    std::string exitReason() const;

    // PATH is a full path from the scene root or the tail after a "/" ("Complete_panel"), as
    // scripts name objects; active when any object active in the hierarchy matches.
    bool active(const std::string& path) const;
    std::size_t objectCount() const;
    // The text an active object at PATH shows, "" when none does.
    std::string text(const std::string& path) const;

    // Settings, as the store holds them: an absent key reads "" or 0, as the game reads it.
    bool has(const std::string& key) const;
    std::string type(const std::string& key) const;
    std::string str(const std::string& key) const;
    long long integer(const std::string& key) const;
    const nlohmann::json& settings() const;

    // The kept log lines of LEVEL ("info", "warning", "error"), in order.
    std::vector<std::string> logged(const std::string& level) const;

    const nlohmann::json& json() const { return j_; }

  private:
    nlohmann::json j_;
};

} // namespace e2e
