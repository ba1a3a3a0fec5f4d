// MeshData: the renderer's built-in shapes as plain vertex and index arrays, made once and
// shared by every MeshRenderer of that shape. Each shape fills the unit cube centred on the
// origin (the plane lies in it at y = 0, facing up; a capsule is taller, see below), so a
// MeshRenderer's size is a plain scale.
// Triangles wind counter-clockwise seen from outside, with outward normals.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

enum class MeshShape : std::uint8_t { Box, Cylinder, Sphere, Capsule, Plane, Ramp };

// "box", "cylinder", "sphere", "capsule", "plane", "ramp"; false for anything else.
bool parseMeshShape(std::string_view name, MeshShape& out);

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// A capsule keeps round ends whatever its size, so its mesh depends on how many diameters
// tall it is; the renderer caches one mesh per rounded ratio. Other shapes ignore it.
constexpr float kCapsuleRatioStep = 0.125f;
constexpr float kCapsuleMaxRatio = 8.0f;
float capsuleRatio(float height, float diameter);

// Flat faces are cut in tiles along every edge this many metres long or more: a software
// rasteriser clips a triangle kilometres long so coarsely that a ground plane 20 km wide came
// out in front of the roads lying on it. kFaceTiles along such an edge keep each tile of the
// biggest ground near a kilometre; short edges stay whole, so a long fence stays a few quads.
constexpr float kTiledFrom = 1000.0f;
constexpr int kFaceTiles = 16;

// The shape; a capsule is one unit across and `capsuleHeight` (>= 1) tall. Coarse round
// shapes have fewer sides, for the shadow map. longAxes (bits 1, 2, 4 for x, y, z) says
// along which axes a box's or a plane's faces are tiled, with one texture across each face.
MeshData buildMesh(MeshShape shape, float capsuleHeight = 1.0f, bool coarse = false,
                   unsigned longAxes = 0);

} // namespace eng
