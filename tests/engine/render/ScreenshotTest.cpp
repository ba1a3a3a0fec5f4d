#include "RenderFixture.h"

#include "engine/render/OverlayPass.h"

#include <GLES3/gl3.h>

namespace eng::test {
namespace {

// The same scene must come out the same headless (offscreen context) and in a window.
class ScreenshotTest : public RenderFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool windowed() const override { return GetParam(); }

    // A red box on a grey ground, the camera behind it looking along +z, the sun coming
    // down from the front left (towards +x and +z), so the box's shadow falls to its right.
    Camera* buildScene() {
        addSun(glm::normalize(glm::vec3(1.0f, -1.0f, 1.0f)));
        addBox({0, 0, 0}, {60, 0, 60}, {0.6f, 0.6f, 0.6f, 1}, "plane");
        addBox({0, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.1f, 0.1f, 1});
        return addCamera({0, 3, -7}, {0, 0.5f, 0}, "skybox");
    }
};

TEST_P(ScreenshotTest, RedBoxOnGreyGroundUnderSkyWithItsShadow) {
    Camera* cam = buildScene();
    drawFrame();
    ASSERT_TRUE(renderer->stats().drawn) << lastLogLine();
    if (windowed())
        platform->swapBuffers(); // the screenshot must draw the frame again
    Picture pic = shoot();
    ASSERT_EQ(pic.width, kWidth);
    ASSERT_EQ(pic.height, kHeight);

    EXPECT_TRUE(reddish(pic.at(renderer->worldToScreen(*cam, {0, 0.75f, 0}))));
    for (int x : {1, kWidth - 2}) {
        glm::ivec3 sky = pic.at(x, 1), ground = pic.at(x, kHeight - 2);
        EXPECT_GT(sky.b, sky.r) << "sky at the top corner " << x;
        EXPECT_LT(std::abs(ground.r - ground.b), 25) << "grey ground at the bottom corner " << x;
        EXPECT_GT(brightness(ground), 150) << "lit ground at the bottom corner " << x;
    }
    // World +x is screen right; the shadow lies there, the ground on the left is sunlit.
    glm::vec3 shaded = renderer->worldToScreen(*cam, {1.6f, 0, 0.6f});
    glm::vec3 sunny = renderer->worldToScreen(*cam, {-1.6f, 0, 0.6f});
    EXPECT_GT(shaded.x, kWidth / 2);
    EXPECT_LT(brightness(pic.at(shaded)) * 4, brightness(pic.at(sunny)) * 3);
}

TEST_P(ScreenshotTest, EveryShapeDrawsWhereItStands) {
    const char* shapes[] = {"box", "cylinder", "sphere", "capsule", "ramp", "plane"};
    Camera* cam = addCamera({0, 4, -6}, {0, 0, 0}, "color");
    cam->clearColor = {0, 0, 0, 1};
    addSun(glm::normalize(glm::vec3(0.2f, -1.0f, 0.5f)));
    for (int i = 0; i < 6; ++i)
        addBox({-3.75f + 1.5f * i, 0, 0}, {1, i == 3 ? 2.0f : 1.0f, 1}, {0.9f, 0.1f, 0.1f, 1},
               shapes[i]);
    drawFrame();
    Picture pic = shoot();
    for (int i = 0; i < 6; ++i) {
        // Just above the middle of each, and on the plane itself, which is flat.
        glm::vec3 at =
            renderer->worldToScreen(*cam, {-3.75f + 1.5f * i, i == 5 ? 0.0f : 0.2f, 0.1f});
        EXPECT_TRUE(reddish(pic.at(at))) << shapes[i];
    }
    EXPECT_EQ(renderer->stats().meshesDrawn, 6);
}

// A frame's lighting reads the shadow map the frame before drew, with that map's own box. After
// a sideways step, a box from the current frame would put the shadow metres off; after a cut
// to ground the old map never covered, only the frame's own map has the shadow.
TEST_P(ScreenshotTest, ShadowsStayPutWhileTheCameraStepsAndAfterACut) {
    addSun(glm::normalize(glm::vec3(1.0f, -1.0f, 1.0f)));
    addBox({0, 0, 0}, {400, 0, 400}, {0.6f, 0.6f, 0.6f, 1}, "plane");
    const glm::vec3 near{0, 0.75f, 0}, far{150, 0.75f, 0};
    for (glm::vec3 at : {near, far})
        addBox(at, {1.5f, 1.5f, 1.5f}, {0.9f, 0.1f, 0.1f, 1});
    Camera* cam = addCamera({0, 3, -7}, {0, 0.5f, 0}, "skybox");
    const struct {
        glm::vec3 box;
        float side; // metres the camera stands to the right of the box
    } steps[] = {{near, 0.0f}, {near, 3.0f}, {near, 0.0f}, {far, 0.0f}};
    for (const auto& step : steps) {
        cam->transform().setPosition(step.box + glm::vec3(step.side, 2.25f, -7.0f));
        cam->transform().lookAt(step.box + glm::vec3(step.side, -0.25f, 0.0f));
        drawFrame();
        if (windowed())
            platform->swapBuffers();
        Picture pic = shoot();
        glm::vec3 shaded = renderer->worldToScreen(*cam, step.box + glm::vec3(1.6f, -0.75f, 0.6f));
        glm::vec3 sunny = renderer->worldToScreen(*cam, step.box + glm::vec3(-1.6f, -0.75f, 0.6f));
        EXPECT_LT(brightness(pic.at(shaded)) * 4, brightness(pic.at(sunny)) * 3)
            << "box at x " << step.box.x << ", camera " << step.side << " m to its right";
    }
}

// Clears a corner blue: proves overlays come after every camera, into the frame on screen.
struct CornerOverlay : OverlayPass {
    int width = 0, height = 0;
    bool depthTest = true, blend = false;
    void drawOverlay(Engine&, int w, int h) override {
        width = w;
        height = h;
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        blend = glIsEnabled(GL_BLEND);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, h - 10, 10, 10);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

TEST_P(ScreenshotTest, OverlaysDrawLastOverTheWholeCanvas) {
    buildScene();
    CornerOverlay overlay;
    renderer->addOverlay(&overlay);
    drawFrame();
    Picture pic = shoot();
    renderer->removeOverlay(&overlay);
    EXPECT_EQ(overlay.width, kWidth);
    EXPECT_EQ(overlay.height, kHeight);
    EXPECT_FALSE(overlay.depthTest);
    EXPECT_TRUE(overlay.blend);
    glm::ivec3 corner = pic.at(2, 2);
    EXPECT_EQ(corner, glm::ivec3(0, 0, 255));
    EXPECT_NE(pic.at(20, 2), glm::ivec3(0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ScreenshotTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Window" : "Headless"; });

} // namespace
} // namespace eng::test
