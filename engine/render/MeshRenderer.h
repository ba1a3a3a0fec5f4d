// MeshRenderer: draws one built-in shape (box, cylinder, sphere, capsule, plane, or ramp: a
// wedge rising towards +z) of a given size in metres, coloured, optionally textured, at its
// object's transform. Models are assembled from many of these on child objects, so one costs
// little: the renderer batches equal shapes into instanced draws, and the world matrix and
// bounds are only recomputed when a transform on the way to the root, the size or the shape
// has changed.
// A colour with alpha below 1 draws see-through, after everything solid (and casts no shadow
// below alpha 0.5). Shadows come from the faces turned away from the sun, so a plane casts
// only when seen from below and the ground never shades itself: build roofs from boxes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/render/MeshData.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace eng {

class RenderWorld;

class MeshRenderer : public Component {
public:
    std::string mesh = "box";
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
    // A PNG under assets/ ("textures/runway.png"); empty for plain colour.
    std::string texture;
    bool castShadows = true;
    // Unlit: lamps, markers and anything that must read the same in shade.
    bool emissive = false;

    static void describe(Describe<MeshRenderer>& d);
    void onEnable() override;
    void onDisable() override;
    ~MeshRenderer() override;

    // What the renderer draws, brought up to date at most once per frame stamp.
    struct Drawable {
        glm::mat4 model{1.0f};  // world matrix with the mesh scale applied
        glm::vec3 centre{0.0f}; // bounding sphere in world space
        float radius = 0.0f;
        std::uint32_t meshKey = 0; // shape; a capsule's rounded height ratio, or tiled axes
        bool valid = false;        // false for an unknown shape name
    };
    const Drawable& refresh(unsigned long long frameStamp);

    static MeshShape shapeOfKey(std::uint32_t key) { return static_cast<MeshShape>(key & 0xff); }
    static float capsuleHeightOfKey(std::uint32_t key) {
        return static_cast<float>((key >> 8) & 0x7f) * kCapsuleRatioStep;
    }
    // A box's or plane's axes along which its faces are tiled (see kTiledFrom), in bits 8-10
    // where a capsule keeps its ratio; mesh keys fit in 16 bits.
    static unsigned longAxesOfKey(std::uint32_t key) {
        const MeshShape s = shapeOfKey(key);
        return s == MeshShape::Box || s == MeshShape::Plane ? (key >> 8) & 7u : 0u;
    }

private:
    friend class RenderWorld;
    std::uint64_t chainKey() const;
    void rebuild();

    int worldSlot_ = -1;
    RenderWorld* world_ = nullptr;
    Drawable drawable_;
    unsigned long long stamp_ = ~0ull;
    std::uint64_t chainKey_ = 0;
    glm::vec3 builtSize_{-1.0f};
    std::string parsedMesh_;
    MeshShape shape_ = MeshShape::Box;
    bool shapeKnown_ = false;
    bool parsed_ = false;
};

} // namespace eng
