// GameSession: the real game binary run as its own process, headless, the way CI and a bot run
// it. A session owns a fresh temporary folder whose settings store lives on from one run to the
// next, as a player's save does between launches. Each run gets a folder of its own to work in,
// so the files an input script writes by relative name (dump-state, screenshot) land there and
// can be read back by name. A run that outlives its real-time limit is killed, so a game that
// hangs fails a test instead of stalling the suite.
#pragma once

#include "Dump.h"

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

struct RunResult {
    int exitCode = -1;     // -1 when the process did not exit by itself
    bool timedOut = false; // killed at its real-time limit
    bool killed = false;   // killed on purpose (SIGKILL by the test)
    double realSeconds = 0.0;
    std::filesystem::path dir;
    std::string out, err;
    Dump exit; // the --dump-state written at exit

    // A dump the script wrote as "dump-state NAME.json".
    Dump dump(const std::string& name) const;
    // For a failed expectation: how it ended, the exit reason and the last lines it printed.
    std::string report() const;
};

class GameSession {
  public:
    GameSession();
    // Removes the folder, unless AP_E2E_KEEP is set in the environment (to look at a failure).
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::string dataDir() const { return (dir_ / "data").string(); }

    // A game started and not yet waited for.
    class Running {
      public:
        Running() = default;
        Running(Running&& other) noexcept;
        Running& operator=(Running&&) = delete;
        // A game nobody waited for is killed, so that no test leaves one behind.
        ~Running();

        // Waits until the run's folder holds FILE (or the game ended, or SECONDS of real
        // time passed); true when the file is there.
        bool waitForFile(const std::string& file, double seconds);
        // Waits for the game to end by itself, killing it at the real-time limit.
        RunResult wait(double realLimit);
        // SIGKILL: no exit path of the game runs.
        RunResult kill();

      private:
        friend class GameSession;
        bool reap(bool block);
        RunResult collect();
        pid_t pid_ = -1;
        bool reaped_ = false;
        int status_ = 0;
        RunResult run_;
        double started_ = 0.0;
    };

    // Starts the game headless on SCRIPT in a run folder of its own, with this session's store,
    // a dump at exit and the extra ARGS.
    Running start(const std::string& script, const std::vector<std::string>& args = {});
    // start() and wait().
    RunResult play(const std::string& script, const std::vector<std::string>& args = {},
                   double realLimit = 600.0);

  private:
    std::filesystem::path dir_;
    int runs_ = 0;
};

// The game's assets folder and this folder's scripts and fixtures.
std::string assetsDir();
std::string scriptFile(const std::string& name);
std::string fixtureFile(const std::string& name);
std::string readText(const std::filesystem::path& file);

} // namespace e2e
