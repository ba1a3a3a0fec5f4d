// The player's graphics settings on a real GL context: the render scale draws the world at a
// fraction of the screen and stretches it back; the shadow switch leaves out the shadow pass.
#include "RenderFixture.h"

namespace eng::test {
namespace {

class RenderScaleTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped())
            return;
        addCamera({0, 4, 10}, {0, 0, 0}, "skybox");
        addSun({-0.4f, -1.0f, -0.3f});
        addBox({0, -0.5f, 0}, {40, 1, 40}, {0.2f, 0.7f, 0.2f, 1});
        addBox({0, 1, 0}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
    }
};

TEST_F(RenderScaleTest, WorldIsDrawnAtTheScaledSizeAndFillsTheScreen) {
    struct Case {
        float scale;
        int width, height;
    };
    for (Case c : {Case{1.0f, kWidth, kHeight}, Case{0.5f, kWidth / 2, kHeight / 2},
                   Case{0.75f, 120, 90}, Case{0.2f, kWidth / 2, kHeight / 2}}) {
        SCOPED_TRACE(c.scale);
        renderer->setRenderScale(c.scale);
        drawFrame();
        EXPECT_EQ(renderer->stats().sceneWidth, c.width);
        EXPECT_EQ(renderer->stats().sceneHeight, c.height);
        Picture p = shoot();
        ASSERT_EQ(p.width, kWidth) << "the screenshot keeps the screen's size";
        // The red box stands in the middle of the screen, and the stretched picture reaches
        // every corner: sky at the top right, ground at the bottom right.
        EXPECT_TRUE(reddish(p.at(kWidth / 2, kHeight / 2)));
        EXPECT_TRUE(greenish(p.at(kWidth - 3, kHeight - 3)));
        const glm::ivec3 sky = p.at(kWidth - 3, 3);
        EXPECT_TRUE(sky.b > 150 && sky.b > sky.r) << sky.r << " " << sky.g << " " << sky.b;
    }
}

TEST_F(RenderScaleTest, ShadowSwitchLeavesOutTheShadowPass) {
    drawFrame();
    EXPECT_GT(renderer->stats().shadowDrawCalls, 0);
    renderer->setShadowMapSize(0);
    drawFrame();
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 0);
    renderer->setShadowMapSize(1024);
    drawFrame();
    EXPECT_GT(renderer->stats().shadowDrawCalls, 0);
}

} // namespace
} // namespace eng::test
