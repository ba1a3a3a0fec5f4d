#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#endif

namespace eng {

#ifndef __EMSCRIPTEN__

int runFrames(FrameStep frame, std::function<void(int)> done) {
    for (;;) {
        if (std::optional<int> code = frame()) {
            if (done)
                done(*code);
            return *code;
        }
    }
}

int runEndedEarly(int code) {
    return code;
}

#else

namespace {

struct Frames {
    FrameStep frame;
    std::function<void(int)> done;
};

std::unique_ptr<Frames> running;

void oneFrame() {
    if (!running)
        return;
    std::optional<int> code = running->frame();
    if (!code)
        return;
    emscripten_cancel_main_loop();
    // The run's objects go before the page hears of the end, so that its last writes are
    // on their way to the browser's storage by then.
    std::unique_ptr<Frames> finished = std::move(running);
    if (finished->done)
        finished->done(*code);
    finished.reset();
    EM_ASM(
        {
            if (Module.onGameExit)
                Module.onGameExit($0);
        },
        *code);
}

} // namespace

int runEndedEarly(int code) {
    EM_ASM(
        {
            if (Module.onGameExit)
                Module.onGameExit($0);
        },
        code);
    return code;
}

int runFrames(FrameStep frame, std::function<void(int)> done) {
    running = std::make_unique<Frames>(Frames{std::move(frame), std::move(done)});
    // 0 frames a second: the browser's animation frames. main() returns after this; the
    // runtime stays up and the frames go on.
    emscripten_set_main_loop(oneFrame, 0, 0);
    return 0;
}

#endif

} // namespace eng
