/*
 * Keeps the mesh list dense: each mesh stores its own slot, so joining appends and leaving moves
 * the last entry into the gap.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

#include <atomic>

namespace eng {

namespace {
// Joins count from 1, so joinOf's 0 matches no mesh.
std::atomic<std::uint64_t> lastJoin{0};
} // namespace

RenderWorld& RenderWorld::of(Engine& engine) {
    if (RenderWorld* w = engine.service<RenderWorld>())
        return *w;
    return engine.addService(std::make_shared<RenderWorld>());
}

void RenderWorld::add(MeshRenderer& mesh) {
    if (mesh.worldSlot_ >= 0)
        return;
    mesh.worldSlot_ = static_cast<int>(meshes_.size());
    meshes_.push_back(&mesh);
    joins_.push_back(++lastJoin);
}

void RenderWorld::remove(MeshRenderer& mesh) {
    int slot = mesh.worldSlot_;
    // The destructor's remove after onDisable stops here, its slot already -1.
    if (slot < 0 || slot >= static_cast<int>(meshes_.size()) || meshes_[slot] != &mesh)
        return;
    MeshRenderer* last = meshes_.back();
    meshes_[slot] = last;
    joins_[slot] = joins_.back();
    last->worldSlot_ = slot;
    meshes_.pop_back();
    joins_.pop_back();
    // Must follow the slot write above, which hits this same mesh when it is last.
    mesh.worldSlot_ = -1;
}

} // namespace eng
