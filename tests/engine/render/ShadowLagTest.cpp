// A frame is lit by the shadow map the frame before drew; a mesh that moved since then looks
// its shadow up where it stood then, so that its own shadow of a frame ago does not stripe it.
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowMap.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

ShadowFit fitAt(glm::vec3 centre) {
    ShadowFit f;
    f.centre = centre;
    f.radius = 35.0f;
    return f;
}

TEST(ShadowLag, AMeshIsLitWhereItStoodWhenTheMapItReadsWasDrawn) {
    ShadowMap map;
    MeshRenderer car, parked, fresh;
    const glm::vec3 was{10, 0.5f, 20}, now{10.4f, 0.5f, 20.1f};

    // First frame: no map from before, the frame reads its own.
    map.beginFrame(fitAt({0, 0, 0}));
    map.noteCaster(car, was);
    map.noteCaster(parked, {3, 0, 3});
    EXPECT_EQ(map.movedSince(car, was), glm::vec3(0.0f));

    // Next frame: the map of the frame before is read; the car drove on.
    map.beginFrame(fitAt({0.4f, 0, 0.1f}));
    map.noteCaster(car, now);
    map.noteCaster(parked, {3, 0, 3});
    const glm::vec3 moved = map.movedSince(car, now);
    EXPECT_NEAR(moved.x, 0.4f, 1e-5f);
    EXPECT_NEAR(moved.z, 0.1f, 1e-5f);
    EXPECT_EQ(map.movedSince(parked, {3, 0, 3}), glm::vec3(0.0f));
    EXPECT_EQ(map.movedSince(fresh, {1, 1, 1}), glm::vec3(0.0f)) << "not in that map";
    // A mesh made anew where an old one was: not a move.
    EXPECT_EQ(map.movedSince(car, was + glm::vec3(ShadowMap::kMostMoved + 1, 0, 0)),
              glm::vec3(0.0f));

    // After a frame without shadows, or a cut, the frame reads its own map: nothing moved.
    map.skipFrame();
    map.beginFrame(fitAt({0.8f, 0, 0.2f}));
    map.noteCaster(car, now + glm::vec3(0.4f, 0, 0));
    EXPECT_EQ(map.movedSince(car, now + glm::vec3(0.4f, 0, 0)), glm::vec3(0.0f));
    map.beginFrame(fitAt({500, 0, 0}));
    map.noteCaster(car, {500, 0.5f, 0});
    EXPECT_EQ(map.movedSince(car, {500, 0.5f, 0}), glm::vec3(0.0f));
}

} // namespace
} // namespace eng
