#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh)
        .field("size", &MeshRenderer::size, Range{0.0, 1e5})
        .field("color", &MeshRenderer::color, Range{0.0, 1.0})
        .field("texture", &MeshRenderer::texture)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("emissive", &MeshRenderer::emissive);
}

void MeshRenderer::onEnable() {
    world_ = &RenderWorld::of(engine());
    world_->add(*this);
}

void MeshRenderer::onDisable() {
    if (world_)
        world_->remove(*this);
}

MeshRenderer::~MeshRenderer() {
    // The engine disables a component before it dies; this only guards the odd path that
    // does not, so the world never keeps a pointer to freed memory.
    if (world_)
        world_->remove(*this);
}

std::uint64_t MeshRenderer::chainKey() const {
    // Every transform bumps its version when its own values change; mixing each one's
    // identity and version up to the root tells whether the world matrix can have moved.
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        h ^= reinterpret_cast<std::uintptr_t>(t) + t->version() * 0xbf58476d1ce4e5b9ull;
        h *= 0x94d049bb133111ebull;
        h ^= h >> 31;
    }
    return h;
}

void MeshRenderer::rebuild() {
    std::uint32_t key = static_cast<std::uint32_t>(shape_);
    glm::vec3 meshScale = size;
    if (shape_ == MeshShape::Capsule) {
        float ratio = capsuleRatio(size.y, std::max(size.x, size.z));
        key |= static_cast<std::uint32_t>(std::lround(ratio / kCapsuleRatioStep)) << 8;
        meshScale.y = size.y / ratio;
    } else if (shape_ == MeshShape::Plane) {
        // Flat: a zero height must not squash its normal away.
        meshScale.y = 1.0f;
    }
    glm::mat4 world = transform().localToWorld();
    glm::mat3 extent = glm::mat3(world) * glm::mat3(glm::scale(glm::mat4(1.0f), size));
    // The columns are the edges in the world: one kilometres long makes the faces along it tiled.
    if (shape_ == MeshShape::Plane || shape_ == MeshShape::Box)
        for (int axis = 0; axis < 3; ++axis)
            if (glm::length(extent[axis]) >= kTiledFrom)
                key |= 1u << (8 + axis);
    float r2 = 0.0f;
    for (glm::vec3 corner : {glm::vec3(0.5f, 0.5f, 0.5f), glm::vec3(0.5f, 0.5f, -0.5f),
                             glm::vec3(0.5f, -0.5f, 0.5f), glm::vec3(-0.5f, 0.5f, 0.5f)}) {
        glm::vec3 c = extent * corner;
        r2 = std::max(r2, glm::dot(c, c));
    }
    drawable_.model = glm::scale(world, meshScale);
    drawable_.centre = glm::vec3(world[3]);
    drawable_.radius = std::sqrt(r2);
    drawable_.meshKey = key;
    drawable_.valid = true;
}

const MeshRenderer::Drawable& MeshRenderer::refresh(unsigned long long frameStamp) {
    if (stamp_ == frameStamp)
        return drawable_;
    stamp_ = frameStamp;
    if (!parsed_ || mesh != parsedMesh_) {
        parsed_ = true;
        parsedMesh_ = mesh;
        shapeKnown_ = parseMeshShape(mesh, shape_);
        chainKey_ = 0;
        if (!shapeKnown_)
            log().error("MeshRenderer on '" + gameObject().path() + "': unknown mesh \"" + mesh +
                        "\" (box, cylinder, sphere, capsule, plane or ramp)");
    }
    if (!shapeKnown_) {
        drawable_.valid = false;
        return drawable_;
    }
    std::uint64_t key = chainKey();
    if (key != chainKey_ || size != builtSize_) {
        chainKey_ = key;
        builtSize_ = size;
        rebuild();
    }
    return drawable_;
}

} // namespace eng
