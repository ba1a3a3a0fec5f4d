/*
 * Checks a headless Platform in two ways: one test hands Platform::create a size it cannot use,
 * the other pushes events into SDL's queue and lets beginFrame pass them on to the platform's
 * flags and listeners. Both read the outcome from the getters and the log.
 */
#include "engine/platform/Platform.h"
#include "engine/core/Engine.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace eng {
namespace {

// The offscreen context itself is tested with the renderer (tests/engine/render), which
// keeps the GL driver loaded under the sanitizer.

TEST(PlatformTest, SizeOutOfRangeIsLoggedAndReplaced) {
    Log log;
    log.setPrinting(false);
    PlatformOptions options;
    options.headless = true;
    // Both values are out of range, yet one error covers the pair and the size falls back to 1280
    // by 720.
    options.width = 0;
    options.height = 100000;
    auto platform = Platform::create(options, log);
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
    // Throws on each event; the recorder still hearing the later ones shows that the exception
    // does not stop the dispatch.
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
    push(SDL_QUIT);
    platform->beginFrame(engine);
    EXPECT_FALSE(platform->inBackground());
    EXPECT_TRUE(platform->quitRequested());
    EXPECT_EQ(heard, (std::vector<Uint32>{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND,
                                          SDL_QUIT}));
    // Three events each make the second listener throw once, hence at least 3.
    EXPECT_GE(engine.log().count(LogLevel::Error), 3u)
        << "a throwing listener is logged, not fatal";
}

} // namespace
} // namespace eng
