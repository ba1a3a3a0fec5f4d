/*
 * Checks that a Camera's projection and its inverse agree: worldToScreen turns a world point into
 * a pixel and a depth, and screenRay turns that pixel back into a ray that must meet the point.
 * Each View row sets the projection and viewport of one camera, which the fixture places at (2, 3,
 * -10) looking along +z. The canvas size is passed in as plain numbers, so nothing has to be
 * drawn.
 */
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct View {
    const char* name;
    bool orthographic;
    glm::vec4 viewport;
};

class CameraMathTest : public ::testing::TestWithParam<View> {
protected:
    static constexpr int kWidth = 640, kHeight = 360;

    Camera* camera() {
        GameObject* go = engine.createObject("Camera");
        go->transform().setPosition({2, 3, -10});
        go->transform().lookAt({2, 3, 0});
        auto* cam = go->addComponent<Camera>();
        cam->orthographic = GetParam().orthographic;
        cam->viewport = GetParam().viewport;
        return cam;
    }
    Engine engine;
};

TEST_P(CameraMathTest, ScreenPointsAndRaysAgree) {
    Camera* cam = camera();
    const glm::ivec4 r = cam->pixelRect(kWidth, kHeight);
    // pixelRect counts y from the bottom while screen points count it from the top, hence the
    // flip: a rect of 0, 180, 320, 180 on the 360 high canvas has its centre at (160, 90).
    const glm::vec2 centre(r.x + r.z * 0.5f, kHeight - (r.y + r.w * 0.5f));

    // Right of the camera is right on screen, above is up (smaller y from the top).
    glm::vec3 ahead = cam->worldToScreen({2, 3, 0}, kWidth, kHeight);
    EXPECT_NEAR(ahead.x, centre.x, 0.5f);
    EXPECT_NEAR(ahead.y, centre.y, 0.5f);
    // Depth is the distance along the view axis, here from z -10 to z 0.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-3f);
    EXPECT_GT(cam->worldToScreen({3, 3, 0}, kWidth, kHeight).x, centre.x);
    EXPECT_LT(cam->worldToScreen({2, 4, 0}, kWidth, kHeight).y, centre.y);
    EXPECT_LT(cam->worldToScreen({2, 3, -20}, kWidth, kHeight).z, 0.0f) << "behind";

    // The ray through a point's pixel passes through the point.
    for (glm::vec3 p : {glm::vec3(2.5f, 3.2f, 4), glm::vec3(0, 1, 30), glm::vec3(3, 4, 1)}) {
        glm::vec3 s = cam->worldToScreen(p, kWidth, kHeight);
        Ray ray = cam->screenRay({s.x, s.y}, kWidth, kHeight);
        glm::vec3 toPoint = p - ray.origin;
        // What is left of toPoint once its part along the ray is taken away, so its length is the
        // distance from the point to the ray. The bound below grows with the point's distance, as
        // float error does.
        glm::vec3 miss = toPoint - ray.direction * glm::dot(toPoint, ray.direction);
        EXPECT_LT(glm::length(miss), 1e-3f * glm::length(toPoint))
            << p.x << " " << p.y << " " << p.z;
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, CameraMathTest,
                         ::testing::Values(View{"FullScreen", false, {0, 0, 1, 1}},
                                           View{"RightHalfViewport", false, {0.5f, 0, 0.5f, 1}},
                                           View{
                                               "TopLeftOrthographic", true, {0, 0.5f, 0.5f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace eng
