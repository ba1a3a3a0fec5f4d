/*
 * Generates the vertices and indices of the built-in shapes at unit size, centred on the origin.
 * buildMesh sets the level of detail on a Builder and runs one shape function, which adds vertices
 * and joins them by index. Every triangle passes through Builder::triangle, which settles its
 * winding from the normals, so the shape functions need not care about corner order. A sphere and
 * a capsule come from the same function.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
// Enough for round things at phone size. A shadow needs far less: its edge is a few texels
// wide anyway, and every vertex of the depth pass is paid for again.
constexpr int kSlices = 16;
constexpr int kCapStacks = 5;
constexpr int kCoarseSlices = 8;
constexpr int kCoarseCapStacks = 3;

// Gathers one mesh. The detail settings must be in place before a shape function runs, as they
// decide how many vertices it adds and how it indexes them.
struct Builder {
    MeshData mesh;
    int slices = kSlices;
    int capStacks = kCapStacks;
    unsigned longAxes = 0; // the axes along which flat faces are tiled (x 1, y 2, z 4)

    std::uint16_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}});
        // Indices are 16 bits wide, so a mesh may hold at most 65536 vertices before they wrap.
        return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
    }

    // Winds the triangle so its face agrees with its vertex normals, and drops slivers (the
    // poles of a sphere, the empty band of a sphere-shaped capsule).
    void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        auto pos = [&](std::uint16_t i) { return glm::make_vec3(mesh.vertices[i].position); };
        auto nor = [&](std::uint16_t i) { return glm::make_vec3(mesh.vertices[i].normal); };
        glm::vec3 face = glm::cross(pos(b) - pos(a), pos(c) - pos(a));
        // The cross product is twice the triangle's area in length, so this drops areas below
        // about 5e-7.
        if (glm::dot(face, face) < 1e-12f)
            return;
        if (glm::dot(face, nor(a) + nor(b) + nor(c)) < 0.0f)
            std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }

    // uv0 and uv1: the texture coordinates at p0 and at p2.
    void quad(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 n,
              glm::vec2 uv0 = {0, 0}, glm::vec2 uv1 = {1, 1}) {
        // The corners are not shared with neighbouring quads: each face needs its own normal for a
        // hard edge.
        std::uint16_t a = vertex(p0, n, uv0), b = vertex(p1, n, {uv1.x, uv0.y});
        std::uint16_t c = vertex(p2, n, uv1), d = vertex(p3, n, {uv0.x, uv1.y});
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // Tiles along a face axis (one of the unit axes, halved).
    int tilesAlong(glm::vec3 axis) const {
        // Exactly one component is expected to be nonzero, with z as what remains. With longAxes
        // 5, x and z are tiled and y is not.
        const int i = axis.x != 0.0f ? 0 : axis.y != 0.0f ? 1 : 2;
        return (longAxes >> i) & 1u ? kFaceTiles : 1;
    }

    // A face of the unit cube: centre, normal and the two half-extent axes.
    void face(glm::vec3 centre, glm::vec3 n, glm::vec3 u, glm::vec3 v) {
        const glm::vec3 corner = centre - u - v;
        const int tu = tilesAlong(u), tv = tilesAlong(v);
        // u and v are half extents, hence the doubling: s and t from 0 to 1 cross the whole face.
        // On the box's +x face at(0, 0) is (0.5, -0.5, -0.5) and at(1, 0) is (0.5, -0.5, 0.5).
        auto at = [&](float s, float t) { return corner + 2.0f * s * u + 2.0f * t * v; };
        for (int i = 0; i < tu; ++i)
            for (int j = 0; j < tv; ++j) {
                // Texture coordinates run once over the whole face however many tiles it has, so
                // tiling adds vertices without repeating the picture.
                const float s0 = float(i) / float(tu), s1 = float(i + 1) / float(tu);
                const float t0 = float(j) / float(tv), t1 = float(j + 1) / float(tv);
                quad(at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1), n, {s0, t0}, {s1, t1});
            }
    }
};

void box(Builder& b) {
    const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    b.face(x, {1, 0, 0}, z, y);
    b.face(-x, {-1, 0, 0}, z, y);
    b.face(y, {0, 1, 0}, x, z);
    b.face(-y, {0, -1, 0}, x, z);
    b.face(z, {0, 0, 1}, x, y);
    b.face(-z, {0, 0, -1}, x, y);
}

// Rises from the low edge at -z to full height at +z: drive up it along +z.
void ramp(Builder& b) {
    const float h = 0.5f;
    b.face({0, -h, 0}, {0, -1, 0}, {h, 0, 0}, {0, 0, h});
    b.face({0, 0, h}, {0, 0, 1}, {h, 0, 0}, {0, h, 0});
    // The slope climbs along (0, 1, 1), and this direction is square to it.
    const glm::vec3 slope = glm::normalize(glm::vec3(0, 1, -1));
    b.quad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, slope);
    for (float side : {-h, h}) {
        glm::vec3 n(side > 0 ? 1.0f : -1.0f, 0, 0);
        std::uint16_t p = b.vertex({side, -h, -h}, n, {0, 0});
        std::uint16_t q = b.vertex({side, -h, h}, n, {1, 0});
        std::uint16_t r = b.vertex({side, h, h}, n, {1, 1});
        b.triangle(p, q, r);
    }
}

void cylinder(Builder& b) {
    const float r = 0.5f, h = 0.5f;
    std::uint16_t first = 0;
    // One column more than there are slices: the last lies on the first but has u = 1. Sharing the
    // first would run the texture backwards across the closing slice.
    for (int i = 0; i <= b.slices; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / b.slices;
        glm::vec3 n(std::cos(a), 0, std::sin(a));
        float u = static_cast<float>(i) / b.slices;
        std::uint16_t lo = b.vertex(n * r + glm::vec3(0, -h, 0), n, {u, 0});
        b.vertex(n * r + glm::vec3(0, h, 0), n, {u, 1});
        if (i == 0)
            first = lo;
    }
    for (int i = 0; i < b.slices; ++i) {
        // Vertices alternate low and high, so lo + 1 is above lo and lo + 2 is the next low one.
        // With 16 slices the last lo is 30, and its far edge is 32 and 33.
        auto lo = static_cast<std::uint16_t>(first + 2 * i);
        b.triangle(lo, static_cast<std::uint16_t>(lo + 2), static_cast<std::uint16_t>(lo + 3));
        b.triangle(lo, static_cast<std::uint16_t>(lo + 3), static_cast<std::uint16_t>(lo + 1));
    }
    // The caps repeat the rim with vertices of their own, since their normals point along y and
    // their texture is a disc around (0.5, 0.5).
    for (float y : {-h, h}) {
        glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
        std::uint16_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
        for (int i = 0; i <= b.slices; ++i) {
            float a = 2.0f * kPi * static_cast<float>(i) / b.slices;
            glm::vec2 c(std::cos(a), std::sin(a));
            b.vertex({c.x * r, y, c.y * r}, n, c * 0.5f + 0.5f);
        }
        for (int i = 0; i < b.slices; ++i)
            b.triangle(centre, static_cast<std::uint16_t>(centre + 1 + i),
                       static_cast<std::uint16_t>(centre + 2 + i));
    }
}

// A sphere is the capsule whose straight middle has no length.
void capsule(Builder& b, float height) {
    const float r = 0.5f;
    // Height counts in diameters and the two round ends take up one of them. Height 2 leaves 0.5
    // on each side of the centre, so the capsule reaches from -1 to 1.
    const float halfMiddle = std::max(height - 1.0f, 0.0f) * 0.5f;
    // The equator has a row in each half, so the halves can be moved apart. With 5 stacks, rows 0
    // to 5 go from the top pole to the equator and rows 6 to 11 from the equator to the bottom
    // pole.
    const int rows = 2 * (b.capStacks + 1);
    const auto first = static_cast<std::uint16_t>(b.mesh.vertices.size());
    for (int row = 0; row < rows; ++row) {
        bool top = row <= b.capStacks;
        int k = top ? row : row - (b.capStacks + 1);
        float lat = top ? kPi * 0.5f * (1.0f - static_cast<float>(k) / b.capStacks)
                        : -kPi * 0.5f * static_cast<float>(k) / b.capStacks;
        float yOffset = top ? halfMiddle : -halfMiddle;
        for (int i = 0; i <= b.slices; ++i) {
            float a = 2.0f * kPi * static_cast<float>(i) / b.slices;
            glm::vec3 n(std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a));
            glm::vec3 p = n * r + glm::vec3(0, yOffset, 0);
            // v follows the real height, not the row, so the texture is not squeezed on the
            // straight middle.
            float v = height > 0 ? (p.y / height + 0.5f) : 0.5f;
            b.vertex(p, n, {static_cast<float>(i) / b.slices, v});
        }
    }
    const int stride = b.slices + 1;
    // The step between the two equator rows makes the straight middle; in a sphere those rows
    // coincide and triangle() drops that band.
    for (int row = 0; row + 1 < rows; ++row)
        for (int i = 0; i < b.slices; ++i) {
            auto a = static_cast<std::uint16_t>(first + row * stride + i);
            auto c = static_cast<std::uint16_t>(a + stride);
            b.triangle(a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(c + 1));
            b.triangle(a, static_cast<std::uint16_t>(c + 1), c);
        }
}

} // namespace

// The match is exact, case included; on an unknown name out keeps its value.
bool parseMeshShape(std::string_view name, MeshShape& out) {
    static constexpr std::pair<std::string_view, MeshShape> names[] = {
        {"box", MeshShape::Box},       {"cylinder", MeshShape::Cylinder},
        {"sphere", MeshShape::Sphere}, {"capsule", MeshShape::Capsule},
        {"plane", MeshShape::Plane},   {"ramp", MeshShape::Ramp}};
    for (const auto& [n, shape] : names)
        if (n == name) {
            out = shape;
            return true;
        }
    return false;
}

float capsuleRatio(float height, float diameter) {
    // Written as a negation so that a NaN diameter also ends up here.
    if (!(diameter > 1e-6f))
        return 1.0f;
    // Rounding to steps lets capsules of nearly equal proportions share a mesh. One shorter than
    // its diameter is clamped to 1, a sphere.
    float ratio = std::round(height / diameter / kCapsuleRatioStep) * kCapsuleRatioStep;
    return std::clamp(ratio, 1.0f, kCapsuleMaxRatio);
}

MeshData buildMesh(MeshShape shape, float capsuleHeight, bool coarse, unsigned longAxes) {
    Builder b;
    // The ramp also uses face(), but its slope and sides are never tiled, so its axes stay 0 and
    // its faces whole.
    if (shape == MeshShape::Box || shape == MeshShape::Plane)
        b.longAxes = longAxes & 7u;
    if (coarse) {
        b.slices = kCoarseSlices;
        b.capStacks = kCoarseCapStacks;
    }
    switch (shape) {
    case MeshShape::Box:
        box(b);
        break;
    case MeshShape::Ramp:
        ramp(b);
        break;
    case MeshShape::Cylinder:
        cylinder(b);
        break;
    case MeshShape::Sphere:
        capsule(b, 1.0f);
        break;
    case MeshShape::Capsule:
        capsule(b, std::max(capsuleHeight, 1.0f));
        break;
    case MeshShape::Plane:
        // A single face at y = 0 with its normal up; it has no underside.
        b.face({0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
        break;
    }
    // A member of a local is not moved implicitly on return; without this the vectors would be
    // copied.
    return std::move(b.mesh);
}

} // namespace eng
