// Flat faces kilometres long are drawn in tiles: one triangle of a 20 km ground plane came out
// in front of the roads lying on it on the browser's software rasteriser.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace eng {
namespace {

float area(const MeshData& m) {
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        auto p = [&](std::size_t k) { return glm::make_vec3(m.vertices[m.indices[i + k]].position); };
        sum += 0.5f * glm::length(glm::cross(p(1) - p(0), p(2) - p(0)));
    }
    return sum;
}

TEST(TiledFacesTest, TilesCoverTheSameFacesWithOneTextureAcrossEach) {
    for (MeshShape shape : {MeshShape::Plane, MeshShape::Box}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const MeshData whole = buildMesh(shape);
        const MeshData tiled = buildMesh(shape, 1.0f, false, 7u);
        EXPECT_EQ(tiled.indices.size(), whole.indices.size() * kFaceTiles * kFaceTiles);
        EXPECT_NEAR(area(tiled), area(whole), 1e-4f);
        // Every tile's corner lies on the whole face with its normal, and carries the
        // texture coordinate the whole face has there: a textured ground looks the same.
        ASSERT_EQ(whole.vertices.size() % 4, 0u);
        for (const MeshVertex& v : tiled.vertices) {
            const glm::vec3 p = glm::make_vec3(v.position), n = glm::make_vec3(v.normal);
            bool found = false;
            for (std::size_t f = 0; f < whole.vertices.size(); f += 4) {
                const glm::vec3 p0 = glm::make_vec3(whole.vertices[f].position);
                if (glm::length(glm::make_vec3(whole.vertices[f].normal) - n) > 1e-5f)
                    continue;
                const glm::vec3 du = glm::make_vec3(whole.vertices[f + 1].position) - p0;
                const glm::vec3 dv = glm::make_vec3(whole.vertices[f + 3].position) - p0;
                found = true;
                EXPECT_NEAR(glm::dot(p - p0, n), 0.0f, 1e-5f);
                EXPECT_NEAR(v.uv[0], glm::dot(p - p0, du) / glm::dot(du, du), 1e-5f);
                EXPECT_NEAR(v.uv[1], glm::dot(p - p0, dv) / glm::dot(dv, dv), 1e-5f);
            }
            EXPECT_TRUE(found);
        }
    }
}

TEST(TiledFacesTest, FlatShapesAreTiledAlongTheirKilometreLongEdgesOnly) {
    Engine engine;
    registerRenderTypes(engine.registry());
    GameObject* giant = engine.createObject("Giant");
    giant->transform().setLocalScale(glm::vec3(200.0f));
    struct Case {
        const char* mesh;
        glm::vec3 size;
        bool underGiant;
        unsigned longAxes; // x 1, y 2, z 4
    };
    for (const Case& c : {Case{"plane", {20000, 1, 10000}, false, 5u},
                          Case{"box", {20000, 3.2f, 1.2f}, false, 1u},
                          Case{"box", {10, 0.08f, 155.25f}, false, 0u},
                          Case{"plane", {999, 1, 999}, false, 0u},
                          Case{"box", {10, 1, 1}, true, 1u}, // 2 km once its parent scales it
                          Case{"cylinder", {2000, 1, 2000}, false, 0u},
                          Case{"capsule", {1, 8, 1}, false, 0u}, // its ratio, not tiles
                          Case{"ramp", {5000, 1, 10}, false, 0u}}) {
        SCOPED_TRACE(std::string(c.mesh) + " " + std::to_string(c.size.x));
        GameObject* go =
            makePrimitive(engine, c.mesh, c.size, glm::vec4(1.0f), c.underGiant ? giant : nullptr);
        const MeshRenderer::Drawable& d = go->getComponent<MeshRenderer>()->refresh(1);
        ASSERT_TRUE(d.valid);
        EXPECT_EQ(MeshRenderer::longAxesOfKey(d.meshKey), c.longAxes);
        // The key still names the shape, within the 16 bits the batcher sorts by.
        EXPECT_EQ(d.meshKey & ~0xffffu, 0u);
        EXPECT_EQ(MeshRenderer::shapeOfKey(d.meshKey) == MeshShape::Box,
                  std::string(c.mesh) == "box");
    }
    // A fence kilometres long is cut only along its length: four long faces of kFaceTiles
    // quads and two ends of one, not thousands of triangles.
    EXPECT_EQ(buildMesh(MeshShape::Box, 1.0f, false, 1u).indices.size(),
              std::size_t(6) * (4 * kFaceTiles + 2));
}

} // namespace
} // namespace eng
