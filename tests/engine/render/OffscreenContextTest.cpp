/*
 * Checks that a headless platform reports its size from the options at once, but has no graphics
 * until ensureGraphics is called, and no window even then.
 */
#include "RenderFixture.h"

namespace eng::test {
namespace {

TEST(OffscreenContextTest, HeadlessPlatformMakesItsContextOnlyWhenAskedToDraw) {
    keepGlDriverLoadedUnderSanitizer();
    Log log;
    PlatformOptions options;
    options.headless = true;
    options.width = 320;
    options.height = 200;
    auto platform = Platform::create(options, log);
    EXPECT_TRUE(platform->headless());
    EXPECT_FALSE(platform->hasGraphics());
    EXPECT_EQ(platform->drawableWidth(), 320);
    // A machine without offscreen GL skips the test instead of failing it, giving the last log
    // entry as the reason if there is one.
    if (!platform->ensureGraphics())
        GTEST_SKIP() << "no offscreen GL context on this machine: "
                     << (log.entries().empty() ? std::string("the platform said nothing")
                                               : log.entries().back().text);
    EXPECT_TRUE(platform->hasGraphics());
    EXPECT_FALSE(platform->hasWindow());
    EXPECT_EQ(platform->drawableWidth(), 320);
    EXPECT_EQ(platform->drawableHeight(), 200);
    EXPECT_TRUE(platform->ensureGraphics()) << "a second call keeps the context";
}

} // namespace
} // namespace eng::test
