#include "engine/platform/Platform.h"
#include "engine/platform/PageMotion.h"
#include "engine/platform/SanitizerSupport.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

namespace eng {

namespace {

// Sizes outside this range are typos on the command line, not windows anyone wants.
constexpr int kMinSize = 16;
constexpr int kMaxSize = 16384;

void requestGlesContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

} // namespace

struct Platform::Impl {
    PlatformOptions options;
    Log* log = nullptr;
    bool eventsUp = false;
    bool videoUp = false;
    bool graphicsFailed = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int drawableW = 0;
    int drawableH = 0;
    float pixelRatio = 1.0f;
    bool quit = false;
    bool appBackground = false;
    bool minimized = false;
    bool focusLost = false;
    unsigned long long departures = 0;
    bool swapPresentsNothing = false; // a window on a video driver without a screen
    bool isFullscreen = false;
    int windowedW = 0, windowedH = 0; // the window's size to come back to from full screen
    unsigned long long swaps = 0;
    std::vector<std::function<void(const SDL_Event&)>> listeners;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::shared_ptr<int> life = std::make_shared<int>(0);

    GLsync framePending = nullptr;

    void paceFrames() {
        GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        if (framePending) {
            glClientWaitSync(framePending, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
            glDeleteSync(framePending);
        }
        framePending = drawn;
    }

    void finishFrames() {
        glFinish();
        if (framePending)
            glDeleteSync(framePending);
        framePending = nullptr;
    }

    ~Impl() {
        if (framePending && context)
            glDeleteSync(framePending);
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        if (videoUp)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (eventsUp)
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    bool openWindow();
    bool openOffscreen();
    bool makeContext(Uint32 windowFlags, const char* what, LogLevel failure = LogLevel::Error);
    void updateDrawable();
    void handle(const SDL_Event& e);
    void handleState(const SDL_Event& e);
    void setFullscreen(bool on);
};

bool Platform::Impl::makeContext(Uint32 windowFlags, const char* what, LogLevel failure) {
    requestGlesContext();
    const PlatformOptions& o = options;
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              o.width, o.height, windowFlags | SDL_WINDOW_OPENGL);
    if (!window) {
        log->write(failure,
                   std::string("platform: cannot open the ") + what + ": " + SDL_GetError());
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        log->write(failure, std::string("platform: no OpenGL ES 3.0 context for the ") + what +
                                ": " + SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    pinGraphicsDriverForLeakCheck();
    updateDrawable();
    return true;
}

bool Platform::Impl::openWindow() {
    // EGL is what phones have; asking for it on X11 too keeps one code path under test.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log->error(std::string("platform: no video: ") + SDL_GetError());
        return false;
    }
    videoUp = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        swapPresentsNothing = true;
        log->warning(std::string("platform: no display; the window is drawn offscreen (") + driver +
                     " video driver)");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    isFullscreen = options.fullscreen;
    windowedW = options.width;
    windowedH = options.height;
    if (!makeContext(flags, "window", LogLevel::Warning)) {
        // Some desktop drivers give ES contexts through GLX only.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        if (!makeContext(flags, "window"))
            return false;
    }
    if (SDL_GL_SetSwapInterval(1) != 0)
        log->warning(std::string("platform: no vsync: ") + SDL_GetError());
    return true;
}

bool Platform::Impl::openOffscreen() {
    // The override beats an SDL_VIDEODRIVER in the environment; reset at once so a window
    // opened later in the same process gets the real driver again.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (rc != 0) {
        log->error(std::string("platform: no offscreen video: ") + SDL_GetError());
        return false;
    }
    videoUp = true;
    return makeContext(SDL_WINDOW_HIDDEN, "offscreen surface");
}

void Platform::Impl::updateDrawable() {
    if (!window)
        return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    drawableW = std::max(pw, 1);
    drawableH = std::max(ph, 1);
    pixelRatio = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
}

void Platform::Impl::setFullscreen(bool on) {
    if (!window || options.headless || on == isFullscreen)
        return;
    if (on)
        SDL_GetWindowSize(window, &windowedW, &windowedH);
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log->warning(std::string("platform: cannot change full screen: ") + SDL_GetError());
        return;
    }
    isFullscreen = on;
    // Some window managers hand back the full-screen size; the player's window had its own.
    if (!on && windowedW > 0 && windowedH > 0)
        SDL_SetWindowSize(window, windowedW, windowedH);
    updateDrawable();
}

void Platform::Impl::handle(const SDL_Event& e) {
    const bool wasAway = appBackground || minimized || focusLost;
    handleState(e);
    if (!wasAway && (appBackground || minimized || focusLost))
        ++departures;
}

void Platform::Impl::handleState(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN: {
        const SDL_Keysym& k = e.key.keysym;
        bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
        if (!e.key.repeat && (k.sym == SDLK_F11 || (enter && (k.mod & KMOD_ALT))))
            setFullscreen(!isFullscreen);
        break;
    }
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        appBackground = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        appBackground = false;
        break;
    case SDL_WINDOWEVENT:
        // The hidden offscreen surface is no window a player looks at.
        if (options.headless || !window || e.window.windowID != SDL_GetWindowID(window))
            break;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateDrawable();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized = false;
            break;
        // Without a window manager a window mapped again gets no focus event, and would stay
        // paused while in plain view: being shown counts as coming back, and so does being
        // drawn again after it was hidden.
        case SDL_WINDOWEVENT_SHOWN:
            minimized = false;
            focusLost = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (minimized) {
                minimized = false;
                focusLost = false;
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost = false;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

std::unique_ptr<Platform> Platform::create(const PlatformOptions& options, Log& log) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->log = &log;
    PlatformOptions& o = impl->options;
    if (o.width < kMinSize || o.height < kMinSize || o.width > kMaxSize || o.height > kMaxSize) {
        log.error("platform: window size " + std::to_string(o.width) + "x" +
                  std::to_string(o.height) + " is out of range; using 1280x720");
        o.width = 1280;
        o.height = 720;
    }
    // Until a surface exists, the drawable is what was asked for.
    impl->drawableW = o.width;
    impl->drawableH = o.height;

    // Events work without video: headless runs still see SDL_QUIT on Ctrl-C.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0)
        impl->eventsUp = true;
    else
        log.error(std::string("platform: no SDL events: ") + SDL_GetError());

    if (!o.headless && impl->eventsUp && !impl->openWindow())
        impl->graphicsFailed = true;
    return std::unique_ptr<Platform>(new Platform(std::move(impl)));
}

Platform::Platform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Platform::~Platform() = default;

void Platform::setFullscreen(bool on) {
    impl_->setFullscreen(on);
}
bool Platform::fullscreen() const {
    return impl_->isFullscreen;
}

bool Platform::headless() const {
    return impl_->options.headless;
}
bool Platform::hasWindow() const {
    return !impl_->options.headless && impl_->window;
}
bool Platform::hasGraphics() const {
    return impl_->context != nullptr;
}

bool Platform::ensureGraphics() {
    Impl& m = *impl_;
    if (m.context) {
        // Tests run several engines in one process; each draws into its own context.
        if (SDL_GL_GetCurrentContext() != m.context)
            SDL_GL_MakeCurrent(m.window, m.context);
        return true;
    }
    if (!m.options.headless || m.graphicsFailed || !m.eventsUp)
        return false;
    if (!m.openOffscreen()) {
        m.graphicsFailed = true;
        return false;
    }
    return true;
}

int Platform::drawableWidth() const {
    return impl_->drawableW;
}
int Platform::drawableHeight() const {
    return impl_->drawableH;
}
float Platform::pixelRatio() const {
    return impl_->pixelRatio;
}

void Platform::beginFrame(Engine&) {
    Impl& m = *impl_;
    if (!m.eventsUp)
        return;
    SDL_Event e;
    bool polled = false;
    // The page's motion reading comes after the events SDL queued, as a sensor's would.
    float motion[3];
    while ((polled = SDL_PollEvent(&e)) || takePageMotion(motion)) {
        if (!polled) {
            e = SDL_Event{};
            e.type = SDL_SENSORUPDATE;
            e.sensor.which = kPageMotionSensor;
            for (int i = 0; i < 3; ++i)
                e.sensor.data[i] = motion[i];
        }
        m.handle(e);
        // A listener added by a listener hears from the next event on.
        for (std::size_t i = 0, n = m.listeners.size(); i < n; ++i) {
            try {
                m.listeners[i](e);
            } catch (const std::exception& x) {
                m.log->error(std::string("platform: event listener failed: ") + x.what());
            } catch (...) {
                m.log->error("platform: event listener failed");
            }
        }
    }
}

bool Platform::quitRequested() const {
    return impl_->quit;
}
bool Platform::inBackground() const {
    return impl_->appBackground || impl_->minimized || impl_->focusLost;
}
unsigned long long Platform::departures() const {
    return impl_->departures;
}

void Platform::swapBuffers() {
    // The offscreen surface is a pbuffer: there is nothing to present, and its content must
    // stay readable for a screenshot.
    if (!hasWindow() || !impl_->context)
        return;
    SDL_GL_SwapWindow(impl_->window);
    // A swap to a screen waits for the frame before it; a surface without one returns at once,
    // and a software rasteriser then lets several frames pile up and draws them in one long
    // burst. Waiting for the frame before this one paces them the way a screen would, and
    // still lets this frame be drawn while the next one is prepared.
    if (impl_->swapPresentsNothing)
        impl_->paceFrames();
    ++impl_->swaps;
}

void Platform::finishFrames() {
    if (hasWindow() && impl_->context)
        impl_->finishFrames();
}

void Platform::addEventListener(std::function<void(const SDL_Event&)> listener) {
    if (listener)
        impl_->listeners.push_back(std::move(listener));
}

double Platform::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - impl_->start).count();
}

unsigned long long Platform::swapCount() const {
    return impl_->swaps;
}
std::weak_ptr<const void> Platform::lifetime() const {
    return impl_->life;
}

} // namespace eng
