// The display dies under a windowed run: the run still reports its exit and writes its dump.
// Needs an X server of its own (Xvfb); skipped where there is none.
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <thread>

#include <poll.h>

using apptest::GameProcess;

namespace {

const std::string kAssets = std::string(AP_FIXTURES) + "/app";

pid_t spawn(std::vector<std::string> args, const std::vector<std::string>& env,
            posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings(env);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("DISPLAY="))
            envp.push_back(*e);
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

// Starts Xvfb on a free display and gives back its number, or "" with the pid -1.
std::string startXvfb(pid_t& pid) {
    int fds[2];
    if (pipe(fds) != 0)
        return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x480x24",
                 "-nolisten", "tcp"},
                {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (pid > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    return number;
}

// A windowed run on an X server of its own; skipped (started false) where there is no Xvfb.
struct RunOnItsOwnServer {
    RunOnItsOwnServer() {
        const std::string display = startXvfb(xvfb);
        if (display.empty())
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string err = game.path("stderr");
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid = spawn({AP_GAME_BINARY, "--data-dir", game.path("data"), "--assets", kAssets,
                     "--scene", "AppBasic", "--quit-after", "60", "--dump-state",
                     game.path("out.json")},
                    {"DISPLAY=:" + display, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                    &actions);
        posix_spawn_file_actions_destroy(&actions);
        started = pid > 0;
    }
    ~RunOnItsOwnServer() {
        if (xvfb > 0)
            kill(xvfb, SIGKILL), waitpid(xvfb, nullptr, 0);
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0)
            kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
    }
    void killServer(int signal = SIGKILL) {
        kill(xvfb, signal);
        waitpid(xvfb, nullptr, 0);
        xvfb = -1;
    }
    int wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
    std::string log() { return apptest::readFile(game.path("stderr")); }
    nlohmann::json dump() {
        return nlohmann::json::parse(apptest::readFile(game.path("out.json")), nullptr, false);
    }

    GameProcess game;
    pid_t xvfb = -1;
    pid_t pid = -1;
    bool started = false;
};

TEST(DisplayLoss, EndsTheRunWithItsExitLineAndDump) {
    RunOnItsOwnServer run;
    if (!run.started)
        GTEST_SKIP() << "no Xvfb here";
    // Once the first frames are on screen, the server goes away.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    run.killServer();
    const int status = run.wait();
    const std::string log = run.log();
    ASSERT_TRUE(WIFEXITED(status)) << log;
    EXPECT_EQ(WEXITSTATUS(status), 1) << log;
    EXPECT_NE(log.find("exit: display lost"), std::string::npos) << log;
    const auto dump = run.dump();
    ASSERT_TRUE(dump.is_object()) << log;
    EXPECT_EQ(dump["exitReason"], "display lost");
    EXPECT_EQ(dump["scene"], "AppBasic");
}

TEST(DisplayLoss, AServerThatGoesAwayWhileTheRunShutsDownLeavesItsExitAsItWas) {
    RunOnItsOwnServer run;
    if (!run.started)
        GTEST_SKIP() << "no Xvfb here";
    // The session ends: the game is told to stop and its server shuts down with it, in a race.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kill(run.pid, SIGTERM);
    // The run has written its exit and is taking its window down.
    for (int i = 0; i < 5000 && run.log().find("exit:") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    run.killServer(SIGTERM);
    const int status = run.wait();
    const std::string log = run.log();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << log;
    const auto dump = run.dump();
    ASSERT_TRUE(dump.is_object()) << log;
    // Whichever came first decides the exit, and the exit code agrees with it.
    if (dump["exitReason"] == "display lost")
        EXPECT_EQ(WEXITSTATUS(status), 1) << log;
    else
        EXPECT_EQ(WEXITSTATUS(status), 0) << log;
}

} // namespace
