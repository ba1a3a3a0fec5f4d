/*
 * Outside the browser, takes a non-blocking flock on the folder and shares it within the process.
 * A map from canonical path to Holder lets a later acquire find the live one. When the last lock
 * drops its Holder, the descriptor closes and the folder is free.
 */
#include "engine/store/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace eng {

struct DataDirLock::Holder {
    int fd = -1;
    ~Holder() {
#ifndef __EMSCRIPTEN__
        if (fd >= 0)
            ::close(fd);
#endif
    }
};

DataDirLock DataDirLock::acquire(const std::string& dir, std::string& why) {
    DataDirLock lock;
#ifdef __EMSCRIPTEN__
    (void)dir;
    (void)why;
    lock.state_ = State::Held;
#else
    static std::mutex mutex;
    // Weak, so the map itself never keeps a folder locked.
    static std::map<std::string, std::weak_ptr<Holder>> held;
    std::error_code ec;
    const std::string key = std::filesystem::weakly_canonical(dir, ec).string();
    const std::lock_guard<std::mutex> guard(mutex);
    // flock would refuse a second descriptor even from this process, so a live Holder is reused.
    if (auto shared = held[key].lock()) {
        lock.holder_ = std::move(shared);
        lock.state_ = State::Held;
        return lock;
    }
    // The folder itself is locked, not a file in it: nothing is left behind, and a folder
    // the game may only read can still be locked.
    auto holder = std::make_shared<Holder>();
    holder->fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (holder->fd < 0) {
        why = std::strerror(errno);
        return lock;
    }
    if (::flock(holder->fd, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means another holder; returning destroys the unshared Holder, closing
        // its descriptor.
        lock.state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
        why = std::strerror(errno);
        return lock;
    }
    held[key] = holder;
    lock.holder_ = std::move(holder);
    lock.state_ = State::Held;
#endif
    return lock;
}

} // namespace eng
