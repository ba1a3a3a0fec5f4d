// Runs the built game as its own process in a fresh temporary folder (never through a
// shell), and gives back its exit code and what it printed.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; run() walks the list to build the game's
// environment.
extern char** environ;

namespace apptest {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened reads as an empty string, since the two iterators then compare
    // equal at once.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends, and a
    // game started next can read all of it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

struct Result {
    int exitCode = -1; // -1 when the game did not exit normally (a crash, a signal)
    std::string out;
    std::string err;
};

class GameProcess {
  public:
    GameProcess() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ap-app-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and dir_ takes
        // the name only afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~GameProcess() {
        std::error_code ec;
        // This overload reports a failed removal in ec instead of throwing out of a destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would share the folder, and whichever object died first would delete it under the
    // other.
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Runs the game with ARGS in the temporary folder and waits for it. ENV entries
    // ("NAME=value") replace or join this process's environment for the game.
    Result run(const std::vector<std::string>& args,
               const std::vector<std::string>& env = {}) const {
        std::vector<std::string> all{AP_GAME_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv points into the strings of all, so all must not change until the spawn is done.
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        const std::string out = path(".stdout"), err = path(".stderr");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = 0;
        std::vector<std::string> envStrings(env);
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e) {
            bool replaced = false;
            // The compared prefix keeps its equals sign: "AB=1" gives "AB=", which drops an
            // inherited "AB=0" but leaves "ABC=0".
            for (const std::string& mine : envStrings)
                replaced |= std::string_view(*e).starts_with(mine.substr(0, mine.find('=') + 1));
            if (!replaced)
                envp.push_back(*e);
        }
        for (std::string& e : envStrings)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns its error number directly; on failure there is no child to wait for.
        if (rc != 0)
            throw std::runtime_error("cannot start " + all[0]);

        int status = 0;
        // A signal can interrupt the wait before the game ends, so EINTR tries again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        Result r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(out);
        r.err = readFile(err);
        // Both texts are in r by now, so the captures need not stay among the game's own files.
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return r;
    }

  private:
    std::filesystem::path dir_;
};

} // namespace apptest
