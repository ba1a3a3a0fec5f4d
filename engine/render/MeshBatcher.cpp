#include "engine/render/MeshBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// size class | variant | coarse | shape and capsule ratio | texture | unlit: one program
// switch per variant, one mesh bind per shape.
std::uint64_t batchKey(int sizeClass, int variant, bool coarse, std::uint32_t meshKey,
                       GLuint texture, bool emissive) {
    return (static_cast<std::uint64_t>(sizeClass & 0xf) << 60) |
           (static_cast<std::uint64_t>(variant & 0x3f) << 54) |
           (static_cast<std::uint64_t>(coarse ? 1 : 0) << 53) |
           (static_cast<std::uint64_t>(meshKey & 0xffff) << 37) |
           (static_cast<std::uint64_t>(texture & 0xffffffu) << 1) | (emissive ? 1u : 0u);
}

int variantOfKey(std::uint64_t key) {
    return static_cast<int>((key >> 54) & 0x3f);
}
bool coarseOfKey(std::uint64_t key) {
    return (key >> 53) & 1u;
}
std::uint32_t meshOfKey(std::uint64_t key) {
    return static_cast<std::uint32_t>((key >> 37) & 0xffff);
}
GLuint textureOfKey(std::uint64_t key) {
    return static_cast<GLuint>((key >> 1) & 0xffffffu);
}

// Meshes this big or bigger are drawn after the ordinary ones, from the smallest up. Most
// are the airport's slabs (grass, paving, roads, runways), which lie under everything else,
// each smaller one on top of a larger: drawn this way, their hidden pixels fail the depth
// test instead of being shaded two or three times. The few big buildings sort in with them.
// Classes are powers of two of the bounding radius, so similar slabs still share a draw.
constexpr float kLargeRadius = 16.0f;

int sizeClass(float radius) {
    if (!(radius >= kLargeRadius))
        return 0;
    return std::min(15, 1 + static_cast<int>(std::log2(radius / kLargeRadius)));
}

} // namespace

void MeshBatcher::clear(bool depthOnly) {
    depthOnly_ = depthOnly;
    items_.clear();
    seeThrough_.clear();
}

void MeshBatcher::add(const MeshRenderer& r, const MeshRenderer::Drawable& d, GLuint texture,
                      float distance, int variant, bool coarse, const glm::vec3& moved) {
    if (depthOnly_) {
        items_.push_back({batchKey(0, 0, true, d.meshKey, 0, false), distance, &r, &d, {}});
        return;
    }
    Item item{batchKey(sizeClass(d.radius), variant, coarse, d.meshKey, texture, r.emissive),
              distance, &r, &d, moved};
    (r.color.a < 0.999f ? seeThrough_ : items_).push_back(item);
}

void MeshBatcher::prepare(MeshBank& bank) {
    if (items_.empty() && seeThrough_.empty())
        return;
    // Nearest first within a batch: pixels that fail the depth test are never shaded, which
    // on software GL halves the cost of a frame across the airport.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.distance < b.distance;
    });
    std::sort(seeThrough_.begin(), seeThrough_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    instances_.resize(items_.size() + seeThrough_.size());
    std::size_t i = 0;
    for (const auto* list : {&items_, &seeThrough_})
        for (const Item& item : *list) {
            InstanceData& out = instances_[i++];
            std::memcpy(out.model, &item.drawable->model[0][0], sizeof(out.model));
            out.model[3] = item.moved.x;
            out.model[7] = item.moved.y;
            out.model[11] = item.moved.z;
            std::memcpy(out.color, &item.renderer->color[0], sizeof(out.color));
        }
    bank.upload(instances_);
}

int MeshBatcher::drawSolid(MeshBank& bank, const UseVariant& useVariant) {
    return drawRuns(bank, items_, 0, useVariant);
}

int MeshBatcher::drawSeeThrough(MeshBank& bank, const UseVariant& useVariant) {
    if (seeThrough_.empty())
        return 0;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    int calls = drawRuns(bank, seeThrough_, items_.size(), useVariant);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

int MeshBatcher::drawRuns(MeshBank& bank, const std::vector<Item>& items, std::size_t first,
                          const UseVariant& useVariant) {
    int calls = 0;
    int variant = -1;
    bool variantDraws = false;
    GLint emissive = -1;
    for (std::size_t begin = 0; begin < items.size();) {
        const std::uint64_t key = items[begin].key;
        std::size_t end = begin + 1;
        while (end < items.size() && items[end].key == key)
            ++end;
        if (useVariant && variantOfKey(key) != variant) {
            variant = variantOfKey(key);
            variantDraws = useVariant(variant, emissive);
        }
        if (useVariant && !variantDraws) {
            begin = end;
            continue;
        }
        const GpuMesh& mesh = bank.bind(meshOfKey(key), coarseOfKey(key));
        bank.pointInstances(first + begin);
        if (useVariant) {
            if (variant & kTexturedVariant)
                glBindTexture(GL_TEXTURE_2D, textureOfKey(key));
            glUniform1f(emissive, (key & 1u) ? 1.0f : 0.0f);
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(end - begin));
        ++calls;
        begin = end;
    }
    return calls;
}

} // namespace eng
