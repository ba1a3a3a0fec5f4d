/*
 * Covers when the renderer draws and how it answers when it cannot: no frame requested, none drawn
 * yet, an unknown mesh name, or a platform already gone. The tests run frames through the engine
 * and then read the log and the stats, which describe the latest frame and are no running total.
 */
#include "RenderFixture.h"

namespace eng::test {
namespace {

using RendererLifetimeTest = RenderFixture;

TEST_F(RendererLifetimeTest, HeadlessDrawsOnlyTheFrameAskedFor) {
    addCamera({0, 1, -5}, {0, 0, 0}, "skybox");
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(renderer->stats().drawn);
    drawFrame();
    EXPECT_TRUE(renderer->stats().drawn);
    // The frame before used up the request, so this one draws nothing.
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(renderer->stats().drawn);
}

TEST_F(RendererLifetimeTest, ScreenshotBeforeAnyFrameIsRefusedAndLogged) {
    EXPECT_FALSE(renderer->screenshot(tempPng("none.png")));
    EXPECT_TRUE(engine.log().contains("no frame has been drawn"));
}

TEST_F(RendererLifetimeTest, UnknownShapeIsLoggedOnceAndNotDrawn) {
    addCamera({0, 1, -5}, {0, 0, 0}, "color");
    addBox({0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1}, "teapot");
    drawFrame();
    // This frame meets the same unknown name again; the count of one below shows that it is not
    // logged per frame.
    drawFrame();
    EXPECT_EQ(renderer->stats().meshesDrawn, 0);
    std::size_t errors = 0;
    for (const auto& e : engine.log().entries())
        errors += e.level == LogLevel::Error && e.text.find("teapot") != std::string::npos;
    EXPECT_EQ(errors, 1u);
}

TEST_F(RendererLifetimeTest, OutlivingThePlatformTouchesNoDeadContext) {
    addCamera({0, 1, -5}, {0, 0, 0}, "skybox");
    addBox({0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
    drawFrame();
    ASSERT_TRUE(renderer->stats().drawn);
    // The engine holds the platform by plain pointer, so it is taken out before the platform is
    // destroyed.
    engine.removeSystem(platform.get());
    platform.reset();
    drawFrame();
    EXPECT_FALSE(renderer->stats().drawn);
    EXPECT_FALSE(renderer->screenshot(tempPng("gone.png")));
    EXPECT_EQ(renderer->width(), 0);
    // The renderer dies with the engine, after the platform: nothing may be freed twice.
}

} // namespace
} // namespace eng::test
