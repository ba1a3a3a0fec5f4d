// Sequence: a timed routine written as a C++20 coroutine. It is started on a component, runs
// at once up to its first wait, and is resumed by the engine after the frame's updates once
// its wait is over. Waits count game time, so a sequence stands still at time scale 0. It
// ends quietly when its host object is deactivated or destroyed; a MissingReference inside it
// is logged once and ends it.
#pragma once

#include "engine/core/Coroutine.h"
#include <exception>
#include <utility>

namespace eng {

class Engine;

class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::exception_ptr exception;
        // The wait the routine asked for when it last suspended; the scheduler turns it into
        // a wake-up time, so the routine needs no link to the engine.
        float requestedWait = 0.0f;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// co_await waitSeconds(s): resume once s seconds of game time have passed.
// co_await nextFrame(): resume in the next frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().requestedWait = seconds; }
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float seconds) { return WaitSeconds{seconds}; }
inline WaitSeconds nextFrame() { return WaitSeconds{0.0f}; }

} // namespace eng
