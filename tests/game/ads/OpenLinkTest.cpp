/*
 * Puts a table of links through game::isOwnLink and game::openLink and checks that the two agree
 * on every row. Each row gets a fresh engine with a headless platform, so the log counts belong to
 * that link alone: an accepted link leaves one "open url" line and no error, a refused one leaves
 * a single error and no such line.
 */
#include "game/ads/OpenLink.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

namespace {

// Links come from scene data: only the game's own pages and store page may be opened.
TEST(OpenLink, OpensOnlyTheGamesOwnLinks) {
    struct Case {
        const char* url;
        bool own;
    };
    // Most refused rows are near misses: the game's host continued into a longer one, placed
    // before an @, put in a query, given a port or a subdomain, or a package id with one letter
    // added.
    const Case cases[] = {
        {"https://airportparking.example/privacy", true},
        {"https://example.com/more-games", true},
        {"HTTPS://Example.COM/more-games?from=menu#top", true},
        {"https://example.com", true},
        {"market://details?id=com.airportparking.game", true},
        {"market://details?id=com.airportparking.game&referrer=menu", true},
        {"https://evil.example/privacy", false},
        {"https://example.com.evil.example/", false},
        {"https://example.com@evil.example/", false},
        {"https://evil.example/?u=https://example.com/", false},
        {"https://example.com:8443/", false},
        {"https://sub.example.com/", false},
        {"market://details?id=com.other.game", false},
        {"market://details?id=com.airportparking.gamex", false},
        {"ftp://example.com/", false},
        {"javascript:alert(1)//example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(game::isOwnLink(c.url), c.own);
        eng::Engine engine;
        engine.log().setPrinting(false);
        engine.addService(std::shared_ptr<eng::Platform>(
            eng::Platform::create({.headless = true}, engine.log())));
        EXPECT_EQ(game::openLink(engine, c.url), c.own);
        EXPECT_EQ(engine.log().count(eng::LogLevel::Error), c.own ? 0u : 1u);
        EXPECT_EQ(engine.log().count(eng::LogLevel::Info, std::string("open url: ") + c.url),
                  c.own ? 1u : 0u);
    }
}

} // namespace
