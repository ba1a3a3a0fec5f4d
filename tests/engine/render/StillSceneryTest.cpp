// Scenery that stands still is drawn merged. These tests hold the merged picture to the one
// drawn instance by instance, and check that a member that changes or goes away is drawn as it
// now is on the very next frame.
#include "RenderFixture.h"

#include "engine/render/StillBatches.h"

#include <functional>

namespace eng::test {
namespace {

class StillSceneryTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped())
            return;
        // A kept still picture would stop the world being drawn at all.
        renderer->setKeepStillPictures(false);
        renderer->setMergeStillScenery(true);
        camera = addCamera({5, 4, -2}, {5, 0, 10}, "color");
        camera->clearColor = {0, 0, 0, 1};
    }

    // Until everything counts as still, and one more frame.
    void settle() {
        for (int i = 0; i <= StillBatches::kStillFrames + 1; ++i)
            drawFrame();
    }

    static int differingPixels(const Picture& a, const Picture& b) {
        int n = 0;
        for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
            for (int k = 0; k < 3; ++k)
                if (std::abs(a.rgb[i + k] - b.rgb[i + k]) > 1) {
                    ++n;
                    break;
                }
        return n;
    }

    glm::ivec3 colourAt(const Picture& p, glm::vec3 world) {
        return p.at(renderer->worldToScreen(*camera, world));
    }

    Camera* camera = nullptr;
};

TEST_F(StillSceneryTest, MergedSceneryLooksTheSameInFewerDraws) {
    addSun({0.3f, -1, 0.5f});
    // The ground is a slab, left to the instanced path; on it, in one cell, a yard of mixed
    // small shapes, lit and unlit, one too small to see from here.
    addBox({0, 0, 20}, {80, 0.1f, 80}, {0.4f, 0.45f, 0.4f, 1});
    for (int i = 0; i < 24; ++i) {
        const glm::vec3 at(1.0f + (i % 6) * 1.6f, 0.5f, 6.0f + (i / 6) * 3.0f);
        const glm::vec4 colour(0.2f + 0.03f * i, 0.8f - 0.02f * i, 0.3f, 1);
        const char* shape = i % 3 == 0 ? "ramp" : "box";
        addBox(at, {1, 1 + (i % 4) * 0.5f, 1}, colour, shape);
    }
    addBox({2, 0.2f, 5}, {1, 0, 1}, {0.9f, 0.9f, 0.2f, 1}, "plane");
    auto* lamp = addBox({4, 2.5f, 8}, {0.3f, 0.3f, 0.3f}, {1, 0.5f, 0, 1})
                     ->getComponent<MeshRenderer>();
    lamp->emissive = true;
    lamp->castShadows = false;
    addBox({3, 0.5f, 120}, {0.01f, 0.01f, 0.01f}, {1, 1, 1, 1}); // under a pixel

    drawFrame();
    const RenderStats instanced = renderer->stats();
    const Picture before = shoot();
    settle();
    const RenderStats merged = renderer->stats();
    const Picture after = shoot();

    EXPECT_EQ(merged.meshesDrawn, instanced.meshesDrawn);
    EXPECT_EQ(merged.meshesCulled, instanced.meshesCulled);
    EXPECT_EQ(merged.shadowCasters, instanced.shadowCasters);
    EXPECT_LT(merged.drawCalls, instanced.drawCalls);
    EXPECT_LT(merged.shadowDrawCalls, instanced.shadowDrawCalls);
    ASSERT_EQ(before.rgb.size(), after.rgb.size());
    // Positions transformed on the CPU may round a last bit apart from the GPU's sums: at most
    // a few edge pixels may differ.
    EXPECT_LE(differingPixels(before, after), 4);
}

TEST_F(StillSceneryTest, ManyStillBoxesGoDownInAFewDraws) {
    // Every kind of shape keeps its own instanced draw; merged, a cell is one draw (all of
    // these lie in one).
    const char* shapes[] = {"box", "ramp", "plane"};
    for (int i = 0; i < 60; ++i)
        addBox({0.3f + (i % 10) * 0.6f, 0.5f, 6.0f + (i / 10) * 1.5f}, {0.5f, 0.5f, 0.5f},
               {0.8f, 0.2f, 0.2f, 1}, shapes[i % 3]);
    drawFrame();
    EXPECT_EQ(renderer->stats().drawCalls, 3);
    settle();
    EXPECT_EQ(renderer->stats().meshesDrawn, 60);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    // Switched off (the desktop's default), the next frame draws them one by one again.
    renderer->setMergeStillScenery(false);
    drawFrame();
    EXPECT_EQ(renderer->stats().meshesDrawn, 60);
    EXPECT_EQ(renderer->stats().drawCalls, 3);
}

struct Change {
    const char* name;
    std::function<void(Engine&, GameObject*)> apply;
    bool frameBetween;       // the engine frees it at the end of a frame
    glm::vec3 expectGreenAt; // where the member is drawn now; y < 0: nowhere
};

TEST_F(StillSceneryTest, AMemberThatChangesIsDrawnAsItIsOnTheNextFrame) {
    const glm::vec3 home{1, 0.5f, 8};
    const glm::vec3 away{3.5f, 0.5f, 8};
    const Change changes[] = {
        {"moved", [&](Engine&, GameObject* o) { o->transform().setPosition(away); }, false, away},
        {"recoloured",
         [](Engine&, GameObject* o) {
             o->getComponent<MeshRenderer>()->color = {1, 0, 0, 1};
         },
         false, {0, -1, 0}},
        {"deactivated", [](Engine&, GameObject* o) { o->setActive(false); }, false, {0, -1, 0}},
        {"renderer disabled",
         [](Engine&, GameObject* o) { o->getComponent<MeshRenderer>()->setEnabled(false); },
         false, {0, -1, 0}},
        {"destroyed", [](Engine& e, GameObject* o) { e.destroy(o); }, true, {0, -1, 0}},
    };
    // Neighbours in the same cell, so their batch is made anew around the change.
    for (int i = 0; i < 4; ++i)
        addBox({0.2f + i * 0.6f, 0.25f, 12}, {0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.9f, 1});
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        GameObject* member = addBox(home, {1, 1, 1}, {0.1f, 0.9f, 0.1f, 1});
        settle();
        ASSERT_TRUE(greenish(colourAt(shoot(), home)));
        c.apply(engine, member);
        if (c.frameBetween)
            engine.frame(1.0f / 60.0f); // not drawn: the object is freed at its end
        drawFrame();
        const Picture p = shoot();
        const bool stillHome = c.expectGreenAt == home;
        EXPECT_EQ(greenish(colourAt(p, home)), stillHome) << "at its old place";
        if (c.expectGreenAt.y >= 0) {
            EXPECT_TRUE(greenish(colourAt(p, c.expectGreenAt))) << "at its new place";
        }
        if (std::string(c.name) == "recoloured") {
            EXPECT_TRUE(reddish(colourAt(p, home)));
        }
        EXPECT_TRUE(brightness(colourAt(p, {0.8f, 0.25f, 12})) > 60)
            << "the neighbours are still drawn";
        if (!c.frameBetween)
            engine.destroy(member);
        engine.frame(1.0f / 60.0f);
    }
}

TEST_F(StillSceneryTest, ARendererMadeWhereADestroyedOneWasIsNotTakenForIt) {
    GameObject* old = addBox({1, 0.5f, 8}, {1, 1, 1}, {0.1f, 0.9f, 0.1f, 1});
    settle();
    engine.destroy(old);
    engine.frame(1.0f / 60.0f);
    // Same place, same size: whatever memory it gets, it is a newcomer in red.
    addBox({1, 0.5f, 8}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    drawFrame();
    EXPECT_TRUE(reddish(colourAt(shoot(), {1, 0.5f, 8})));
}

} // namespace
} // namespace eng::test
