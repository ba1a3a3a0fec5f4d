/*
 * Starts the game with posix_spawn, watches it, and turns its ending into a RunResult. start()
 * writes the script into a numbered folder and hands back a Running that owns the child process.
 * wait() or kill() sees that the child is reaped, and then collect() reads the captured output and
 * the exit dump. waitForFile() can come in between, to catch the game at a known point. The runs
 * of one session share a data folder, so settings saved by one are there for the next.
 */
#include "GameSession.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

// Seconds on the steady clock, which changes to the system time don't move; only the difference
// between two readings has a meaning.
double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The last N lines of a text, for messages that must stay readable.
std::string tail(const std::string& text, int lines) {
    std::size_t at = text.size();
    for (int n = 0; n <= lines && at > 0; ++n) {
        const std::size_t nl = text.rfind('\n', at - 1);
        if (nl == std::string::npos)
            return text;
        if (n < lines)
            at = nl;
    }
    return text.substr(at == text.size() ? 0 : at + 1);
}

} // namespace

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string assetsDir() {
    return AP_ASSETS;
}
std::string scriptFile(const std::string& name) {
    return std::string(AP_E2E_DIR) + "/scripts/" + name;
}
std::string fixtureFile(const std::string& name) {
    return std::string(AP_E2E_DIR) + "/fixtures/" + name;
}

Dump RunResult::dump(const std::string& name) const {
    return Dump::read(dir / (name + ".json"));
}

std::string RunResult::report() const {
    std::ostringstream os;
    os << "run in " << dir.string() << ": ";
    // A SIGKILL from the test also leaves exitCode at -1, so both kinds of kill are told apart
    // before the general signal case.
    if (killed)
        os << "killed on purpose";
    else if (timedOut)
        os << "killed after " << realSeconds << " s of real time (its limit)";
    else if (exitCode < 0)
        os << "ended by a signal";
    else
        os << "exit code " << exitCode;
    os << ", " << realSeconds << " s real";
    if (exit.ok())
        os << ", scene " << exit.scene() << ", unscaled time " << exit.unscaledTime()
           << ", exit reason \"" << exit.exitReason() << "\"";
    os << "\n--- stderr (last lines) ---\n" << tail(err, 25);
    return os.str();
}

GameSession::GameSession() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ap-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
}

GameSession::~GameSession() {
    if (std::getenv("AP_E2E_KEEP"))
        return;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

GameSession::Running GameSession::start(const std::string& script,
                                        const std::vector<std::string>& args) {
    Running r;
    // Counting up gives run-1, run-2 and so on, which keeps an earlier run's dumps from being
    // overwritten.
    r.run_.dir = dir_ / ("run-" + std::to_string(++runs_));
    std::filesystem::create_directories(r.run_.dir);
    std::ofstream(r.run_.dir / "script.txt", std::ios::binary) << script;

    std::vector<std::string> all{AP_GAME_BINARY, "--headless", "--data-dir",   dataDir(),
                                 "--script",     "script.txt", "--dump-state", "exit.json"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string out = (r.run_.dir / "stdout.txt").string();
    const std::string err = (r.run_.dir / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child changes folder before it executes the game, so script.txt, exit.json and relative
    // dump names resolve inside the run folder, while the test's own working directory stays as it
    // is.
    posix_spawn_file_actions_addchdir_np(&actions, r.run_.dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int rc = posix_spawn(&r.pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error(std::string("cannot start ") + AP_GAME_BINARY);
    r.started_ = now();
    return r;
}

RunResult GameSession::play(const std::string& script, const std::vector<std::string>& args,
                            double realLimit) {
    return start(script, args).wait(realLimit);
}

GameSession::Running::Running(Running&& other) noexcept
    : pid_(other.pid_), reaped_(other.reaped_), status_(other.status_), run_(std::move(other.run_)),
      started_(other.started_) {
    // The source forgets the pid; otherwise its destructor would kill the game that the new object
    // now owns.
    other.pid_ = -1;
}

GameSession::Running::~Running() {
    // An ended child keeps its pid until it is reaped, so the signal cannot hit an unrelated
    // process.
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        reap(true);
    }
}

// True once the process has ended and its status is kept.
bool GameSession::Running::reap(bool block) {
    if (reaped_ || pid_ <= 0)
        return true;
    for (;;) {
        // With WNOHANG, waitpid returns 0 while the game still runs; without it, the call waits
        // for the end.
        const pid_t got = waitpid(pid_, &status_, block ? 0 : WNOHANG);
        if (got == pid_)
            return reaped_ = true;
        if (got == 0)
            return false;
        if (errno != EINTR) {
            // No status can be had here, so -1 makes collect() report exit code -1, and setting
            // reaped_ ends the callers' loops.
            status_ = -1;
            return reaped_ = true;
        }
    }
}

bool GameSession::Running::waitForFile(const std::string& file, double seconds) {
    const double until = now() + seconds;
    while (now() < until) {
        if (std::filesystem::exists(run_.dir / file))
            return true;
        // The game may have written the file after the check above and then ended, so look once
        // more.
        if (reap(false))
            return std::filesystem::exists(run_.dir / file);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

RunResult GameSession::Running::wait(double realLimit) {
    // The limit counts from the start of the game, not from this call: after 100 s in
    // waitForFile(), a limit of 600 leaves 500.
    const double until = started_ + realLimit;
    while (!reap(false)) {
        if (now() > until) {
            ::kill(pid_, SIGKILL);
            reap(true);
            run_.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return collect();
}

RunResult GameSession::Running::kill() {
    // If waitForFile() already saw the game end, there is nothing to signal and killed stays
    // false, which a test can check.
    if (!reaped_) {
        ::kill(pid_, SIGKILL);
        reap(true);
        run_.killed = true;
    }
    return collect();
}

RunResult GameSession::Running::collect() {
    run_.realSeconds = now() - started_;
    run_.exitCode = status_ >= 0 && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    run_.out = readText(run_.dir / "stdout.txt");
    run_.err = readText(run_.dir / "stderr.txt");
    // Without an exit.json, as when SIGKILL came before the game wrote it, exit.ok() is false.
    run_.exit = Dump::read(run_.dir / "exit.json");
    return run_;
}

} // namespace e2e
