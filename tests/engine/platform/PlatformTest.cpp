/*
 * Feeds hand-made SDL events to a platform and checks the state it reports: in the background or
 * not, asked to quit or not, and how often the player has left. Pushed events only wait in SDL's
 * queue until beginFrame takes them and passes them to the listeners, so each check on them
 * follows such a call. That queue belongs to the process and not to one platform, so an event left
 * in it could turn up in a later test.
 */
#include "engine/platform/Platform.h"
#include "engine/core/Engine.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace eng {
namespace {

// The offscreen context itself is tested with the renderer (tests/engine/render), which
// keeps the GL driver loaded under the sanitizer.

TEST(PlatformTest, SizeOutOfRangeIsLoggedAndReplaced) {
    Log log;
    log.setPrinting(false);
    PlatformOptions options;
    options.headless = true;
    options.width = 0;
    options.height = 100000;
    auto platform = Platform::create(options, log);
    // Width 0 and height 100000 are both out of range, yet one error covers the pair and the whole
    // size falls back to 1280 by 720.
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(platform->drawableWidth(), 1280);
    EXPECT_EQ(platform->drawableHeight(), 720);
}

TEST(PlatformTest, QuitAndBackgroundFollowTheEventsAndReachEveryListener) {
    Engine engine;
    PlatformOptions options;
    options.headless = true;
    auto platform = Platform::create(options, engine.log());
    std::vector<Uint32> heard;
    platform->addEventListener([&](const SDL_Event& e) { heard.push_back(e.type); });
    // Fails on every event, while the background and quit flags checked below must still change.
    platform->addEventListener([](const SDL_Event&) { throw std::runtime_error("listener bug"); });

    auto push = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    };
    push(SDL_APP_WILLENTERBACKGROUND);
    platform->beginFrame(engine);
    EXPECT_TRUE(platform->inBackground());
    EXPECT_FALSE(platform->quitRequested());

    push(SDL_APP_DIDENTERFOREGROUND);
    // Queued behind the return to the foreground, so a single beginFrame has to handle both, in
    // the order they were pushed.
    push(SDL_QUIT);
    platform->beginFrame(engine);
    EXPECT_FALSE(platform->inBackground());
    EXPECT_TRUE(platform->quitRequested());
    EXPECT_EQ(heard, (std::vector<Uint32>{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND,
                                          SDL_QUIT}));
    // A throwing listener is logged once for each event it failed on, and is not fatal.
    EXPECT_EQ(engine.log().count(LogLevel::Error, "platform: event listener failed: listener bug"),
              3u);
    EXPECT_EQ(engine.log().count(LogLevel::Error), 3u) << "nothing else went wrong";
}

// A window on the offscreen video driver: real window events, no display needed.
TEST(PlatformTest, AWindowShownAgainIsNoLongerPaused) {
    // SDL picks its video driver when video starts, so this has to be set before the platform is
    // created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine;
    engine.log().setPrinting(false);
    auto platform = Platform::create(PlatformOptions{}, engine.log());
    // Cleared before the skip below can leave the test, or later tests would inherit the driver.
    unsetenv("SDL_VIDEODRIVER");
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!platform->hasWindow() || !window)
        GTEST_SKIP() << "no offscreen window here";
    auto push = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&e);
    };
    struct Case {
        std::vector<Uint8> events;
        bool paused;
    };
    // Being shown or exposed ends the pause only after a hide: lost, hidden, shown gives false
    // with no focus event, while lost, exposed stays true.
    const Case cases[] = {
        {{SDL_WINDOWEVENT_FOCUS_LOST}, true},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, false},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, false},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_EXPOSED}, false},
        // Another window moved off ours while the player is elsewhere: still away.
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_EXPOSED}, true},
    };
    for (const Case& c : cases) {
        // One platform serves all the cases, so these two undo the pause the case before may have
        // left.
        push(SDL_WINDOWEVENT_FOCUS_GAINED);
        push(SDL_WINDOWEVENT_RESTORED);
        for (Uint8 event : c.events)
            push(event);
        platform->beginFrame(engine);
        EXPECT_EQ(platform->inBackground(), c.paused)
            << "case ending in event " << int(c.events.back());
    }
}

// A departure is counted once, however many of the away events come before the return.
TEST(PlatformTest, DeparturesCountEachTimeThePlayerLeaves) {
    Engine engine;
    PlatformOptions options;
    options.headless = true;
    auto platform = Platform::create(options, engine.log());
    auto push = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    };
    EXPECT_EQ(platform->departures(), 0u);
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    platform->beginFrame(engine);
    EXPECT_EQ(platform->departures(), 1u);
    push(SDL_APP_DIDENTERFOREGROUND);
    platform->beginFrame(engine);
    EXPECT_EQ(platform->departures(), 1u) << "coming back is no departure";
    push(SDL_APP_WILLENTERBACKGROUND);
    platform->beginFrame(engine);
    EXPECT_EQ(platform->departures(), 2u);
    // Brings the player back and empties the queue before the test ends.
    push(SDL_APP_DIDENTERFOREGROUND);
    platform->beginFrame(engine);
}

} // namespace
} // namespace eng
