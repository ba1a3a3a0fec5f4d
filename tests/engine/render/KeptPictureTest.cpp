// A world that does not change is drawn once more into a framebuffer and then shown from it;
// anything that changes the picture must make the next frame draw the world again.
#include "RenderFixture.h"

#include "engine/render/RenderSettings.h"

#include <functional>

namespace eng::test {
namespace {

class KeptPictureTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped())
            return;
        camera = addCamera({0, 2, -8}, {0, 1, 0}, "color");
        camera->clearColor = {0, 0, 0, 1};
        sun = addSun({0.3f, -1, 0.4f});
        addBox({0, 0, 0}, {20, 0.2f, 20}, {0.5f, 0.5f, 0.5f, 1});
        box = addBox({0, 1, 0}, {1.5f, 1.5f, 1.5f}, {1, 0, 0, 1});
    }

    // Frames until the picture is shown from the kept one, at most a few.
    bool settles(int frames = 8) {
        for (int i = 0; i < frames; ++i) {
            drawFrame();
            if (renderer->stats().reused)
                return true;
        }
        return false;
    }

    Camera* camera = nullptr;
    DirectionalLight* sun = nullptr;
    GameObject* box = nullptr;
};

TEST_F(KeptPictureTest, AStillWorldIsShownAgainAsItWasDrawn) {
    drawFrame();
    const Picture drawn = shoot();
    const RenderStats first = renderer->stats();
    ASSERT_FALSE(first.reused);
    ASSERT_TRUE(settles());
    EXPECT_EQ(renderer->stats().drawCalls, first.drawCalls) << "the counts are the picture's";
    const Picture kept = shoot();
    ASSERT_EQ(kept.rgb.size(), drawn.rgb.size());
    int differ = 0;
    for (std::size_t i = 0; i < drawn.rgb.size(); ++i)
        differ += std::abs(int(kept.rgb[i]) - int(drawn.rgb[i])) > 2;
    EXPECT_EQ(differ, 0);
    EXPECT_TRUE(reddish(kept.at(renderer->worldToScreen(*camera, {0, 1, 0}))));
}

TEST_F(KeptPictureTest, AnyChangeToThePictureDrawsTheWorldAgain) {
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a mesh moves", [&] { box->transform().setPosition({0.5f, 1, 0}); }},
        {"a mesh changes colour", [&] { box->getComponent<MeshRenderer>()->color = {0, 1, 0, 1}; }},
        {"a mesh changes shape", [&] { box->getComponent<MeshRenderer>()->mesh = "sphere"; }},
        {"a mesh goes", [&] { box->setActive(false); }},
        {"a mesh comes back", [&] { box->setActive(true); }},
        {"a mesh comes", [&] { addBox({-2, 1, 0}, {1, 1, 1}, {0, 0, 1, 1}); }},
        {"the camera turns", [&] { camera->transform().lookAt({1, 1, 0}); }},
        {"the camera clears to another colour", [&] { camera->clearColor = {0, 0, 1, 1}; }},
        {"the sun dims", [&] { sun->intensity = 0.5f; }},
        {"the scene's look changes", [&] { engine.createObject("Look")->addComponent<RenderSettings>()->fog = false; }},
        {"shadows are switched off", [&] { renderer->setShadowMapSize(0); }},
        {"the world is drawn smaller", [&] { renderer->setRenderScale(0.5f); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(settles());
        c.change();
        drawFrame();
        EXPECT_FALSE(renderer->stats().reused);
    }
}

// The picture shown after a change is the new one, not the kept one.
TEST_F(KeptPictureTest, AMeshThatChangesAfterAStillSpellShowsItsChange) {
    ASSERT_TRUE(settles());
    const glm::vec3 at = renderer->worldToScreen(*camera, {0, 1, 0});
    ASSERT_TRUE(reddish(shoot().at(at)));
    box->getComponent<MeshRenderer>()->color = {0, 1, 0, 1};
    drawFrame();
    EXPECT_TRUE(greenish(shoot().at(at)));
    ASSERT_TRUE(settles());
    EXPECT_TRUE(greenish(shoot().at(at)));
}

// Through a still spell and out of it again, every frame shows the world as it is then.
TEST_F(KeptPictureTest, TheWorldMovingOnForLongAfterAStillSpellIsStillDrawnRight) {
    ASSERT_TRUE(settles());
    const glm::vec3 at = renderer->worldToScreen(*camera, {0, 1, 0});
    for (int i = 0; i < 100; ++i) { // long enough for the kept framebuffer to be let go
        box->transform().setPosition({0.001f * float(i + 1), 1, 0});
        drawFrame();
        ASSERT_FALSE(renderer->stats().reused) << "frame " << i;
    }
    EXPECT_TRUE(reddish(shoot().at(at)));
    box->getComponent<MeshRenderer>()->color = {0, 1, 0, 1};
    // After a long spell of changes the world is only looked at now and then: it is found
    // still a few frames later than after a short one, but found.
    ASSERT_TRUE(settles(16));
    EXPECT_TRUE(greenish(shoot().at(at)));
}

} // namespace
} // namespace eng::test
