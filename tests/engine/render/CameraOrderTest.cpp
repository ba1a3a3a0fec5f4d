#include "RenderFixture.h"

namespace eng::test {
namespace {

struct Order {
    const char* name;
    float greenDepth;   // the camera that clears the screen green
    float overlayDepth; // the camera that only clears depth and draws the red box
    bool boxOnTop;
};

class CameraOrderTest : public RenderFixture, public ::testing::WithParamInterface<Order> {};

TEST_P(CameraOrderTest, HigherDepthDrawsOverLowerDepth) {
    const Order& o = GetParam();
    // Enabled in the opposite order to the expected drawing order, and seeing the same box,
    // so only depth can decide what ends up on screen.
    addCamera({0, 0, -5}, {0, 0, 0}, "depth", o.overlayDepth);
    Camera* green = addCamera({0, 0, -5}, {0, 0, 0}, "color", o.greenDepth);
    green->clearColor = {0, 1, 0, 1};
    green->farClip = 2.0f; // sees nothing of the box: it only paints the background
    addBox({0, 0, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    GameObject* light = engine.createObject("Sun");
    light->transform().lookAt({0, 0, 1});
    light->addComponent<DirectionalLight>()->shadows = false;

    drawFrame();
    Picture pic = shoot();
    EXPECT_EQ(renderer->stats().cameras, 2);
    EXPECT_TRUE(greenish(pic.at(2, 2)));
    glm::ivec3 centre = pic.at(kWidth / 2, kHeight / 2);
    EXPECT_EQ(reddish(centre), o.boxOnTop);
    EXPECT_EQ(greenish(centre), !o.boxOnTop);
}

INSTANTIATE_TEST_SUITE_P(Depths, CameraOrderTest,
                         ::testing::Values(Order{"OverlayAbove", 0, 1, true},
                                           Order{"OverlayBelow", 1, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace eng::test
