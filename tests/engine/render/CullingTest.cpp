/*
 * Counts what the renderer reports as drawn, culled and issued as draw calls for objects placed
 * before and behind one camera at (0, 1, 0) looking along +z. Each test places its objects, draws
 * a frame and reads the stats, which describe the latest frame.
 */
#include "RenderFixture.h"

namespace eng::test {
namespace {

class CullingTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // GTEST_SKIP in the base returns only from the base SetUp, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        // No sun: every draw call counted below belongs to the camera.
        addCamera({0, 1, 0}, {0, 1, 10}, "color");
    }
};

TEST_F(CullingTest, DrawsOnlyWhatTheCameraSeesInOneCallPerShape) {
    for (int i = 0; i < 20; ++i) {
        addBox({(i - 10) * 0.5f, 1, 10}, {0.4f, 0.4f, 0.4f}, {1, 0, 0, 1});
        addBox({(i - 10) * 0.5f, 1, -10}, {0.4f, 0.4f, 0.4f}, {0, 1, 0, 1}); // behind the camera
    }
    for (int i = 0; i < 5; ++i)
        addBox({i - 2.0f, 3, 15}, {1, 1, 1}, {0, 0, 1, 1}, "sphere");
    drawFrame();
    const RenderStats& s = renderer->stats();
    // The 20 boxes at z 10 and the 5 spheres at z 15; the 20 boxes at z -10 are the culled ones.
    EXPECT_EQ(s.meshesDrawn, 25);
    EXPECT_EQ(s.meshesCulled, 20);
    EXPECT_EQ(s.drawCalls, 2) << "boxes and spheres, each one instanced call";
}

TEST_F(CullingTest, AChildFollowsItsParentOutOfView) {
    GameObject* car = engine.createObject("Car");
    car->transform().setPosition({0, 1, 10});
    GameObject* body = makePrimitive(engine, "box", {2, 1, 4}, {1, 0, 0, 1}, car);
    drawFrame();
    EXPECT_EQ(renderer->stats().meshesDrawn, 1);
    EXPECT_EQ(renderer->stats().drawCalls, 1);

    // Only the parent moves; the child's own transform is untouched.
    car->transform().setPosition({0, 1, -10});
    drawFrame();
    EXPECT_EQ(renderer->stats().meshesCulled, 1);
    EXPECT_EQ(renderer->stats().drawCalls, 0);

    // The parent is back in view below, so the zero comes from the inactive child, which counts
    // neither as drawn nor as culled.
    body->setActive(false);
    car->transform().setPosition({0, 1, 10});
    drawFrame();
    EXPECT_EQ(renderer->stats().meshesDrawn + renderer->stats().meshesCulled, 0);
}

} // namespace
} // namespace eng::test
