// MeshBatcher: one pass's visible MeshRenderers turned into as few draws as possible. Solid
// ones are sorted by size (huge meshes, the ground's slabs above all, after everything else),
// program variant, shape, texture and lighting, nearest first, and drawn one instanced call
// per run; see-through ones follow, farthest first, with blending on and depth writes off
// (runs of the same kind still share a call). All instances of a pass go up in one buffer
// upload. Only prepare and draw with the GL context current.
#pragma once

#include "engine/render/MeshBank.h"
#include "engine/render/MeshRenderer.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class MeshBatcher {
public:
    // A depth-only pass (the shadow map) batches by shape alone and blends nothing.
    void clear(bool depthOnly = false);
    // variant: which lit program draws it (see SceneDrawer), 0..63; coarse: small on screen,
    // drawn with the coarse mesh (always so in a depth-only pass); moved: how far it went since
    // the shadow map it is lit by was drawn, carried in the model matrix's spare bottom row.
    void add(const MeshRenderer& renderer, const MeshRenderer::Drawable& drawable, GLuint texture,
             float distance, int variant = 0, bool coarse = false,
             const glm::vec3& moved = glm::vec3(0.0f));
    std::size_t size() const { return items_.size(); }

    // Called when the runs reach another variant: puts its program in use and gives where
    // its "emissive" uniform is; false when the variant cannot draw, and its runs are
    // skipped. Empty in the depth pass, where textures and lighting are left alone.
    using UseVariant = std::function<bool(int variant, GLint& emissive)>;

    // Sorts what was added and uploads its instances; then the two halves draw, each
    // returning its number of draw calls. Between them the caller may draw something else (the sky
    // goes after the solid meshes, so it only shades the pixels they left open).
    void prepare(MeshBank& bank);
    int drawSolid(MeshBank& bank, const UseVariant& useVariant);
    int drawSeeThrough(MeshBank& bank, const UseVariant& useVariant);
    // Variants with this bit sample a texture on unit 0.
    static constexpr int kTexturedVariant = 1;
    bool hasSeeThrough() const { return !seeThrough_.empty(); }

private:
    struct Item {
        std::uint64_t key;
        float distance;
        const MeshRenderer* renderer;
        const MeshRenderer::Drawable* drawable;
        glm::vec3 moved;
    };
    int drawRuns(MeshBank& bank, const std::vector<Item>& items, std::size_t firstInstance,
                 const UseVariant& useVariant);

    bool depthOnly_ = false;
    std::vector<Item> items_;
    std::vector<Item> seeThrough_;
    std::vector<InstanceData> instances_;
};

} // namespace eng
