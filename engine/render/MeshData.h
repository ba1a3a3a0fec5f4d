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

// Flat faces this many metres across or more are drawn in tiles: a software rasteriser clips
// a triangle kilometres long so coarsely that a ground plane 20 km wide came out in front of
// the roads lying on it. kFaceTiles a side keep each tile of the biggest ground near a kilometre.
constexpr float kTiledFrom = 1000.0f;
constexpr int kFaceTiles = 16;

// The shape; a capsule is one unit across and `capsuleHeight` (>= 1) tall. Coarse round
// shapes have fewer sides, for the shadow map. Tiled ones have every flat face in
// kFaceTiles x kFaceTiles quads, with one texture across each face.
MeshData buildMesh(MeshShape shape, float capsuleHeight = 1.0f, bool coarse = false,
                   bool tiled = false);

} // namespace eng
