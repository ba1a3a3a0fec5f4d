#include "engine/platform/DisplayLoss.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <utility>

namespace eng {

#ifdef __EMSCRIPTEN__

// A page has no display connection to lose, and no dynamic loader to find one with.
bool onDisplayLost(std::function<void()>) { return false; }

#else

namespace {

std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}

// Xlib's I/O error handler: called once the connection is gone; Xlib exits when it returns.
int displayIoError(void*) {
    if (handler())
        handler()();
    std::_Exit(1);
}

using IoErrorHandler = int (*)(void*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

} // namespace

bool onDisplayLost(std::function<void()> h) {
    handler() = std::move(h);
    // The video layer loads Xlib itself when it talks to an X server; the game does not link
    // it. Only an Xlib already in the process is of interest.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib)
        return false;
    auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    if (set)
        set(&displayIoError);
    dlclose(xlib);
    return set != nullptr;
}

#endif

} // namespace eng
