// StillBatches: scenery that has stood still for a while, merged into vertex buffers already in
// world space, one per square cell of the ground and per texture and lighting. Software GL
// pays nearly as much for an instance as for a draw, and the airport is thousands of parked
// boxes: merged, a cell of them is a few draws.
// Only opaque boxes, planes and ramps below the size of the ground's slabs join: round shapes
// change mesh with their size on screen, and the slabs are drawn last in an order of their own.
// A member that moves, changes colour, shape, texture or lighting, or leaves the world (is
// disabled or destroyed) leaves its batch the same frame, and that batch is made anew. Members
// are only ever read through the world's own list; a batch keeps copies of what it drew.
// Each camera still decides for every member whether it is drawn and whether the shadow
// reaches it; the batch then draws runs of its index buffer, so the picture does not change.
// Only update, draw and release with the GL context current.
#pragma once

#include "engine/render/MeshData.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct Frustum;
class MeshRenderer;
class RenderWorld;
class TextureCache;
class Log;

class StillBatches {
public:
    // Drawn frames a renderer must keep everything the same before it is merged (the first
    // time; see leave).
    static constexpr int kStillFrames = 30;
    // Cells are squares of this many metres: small enough that the view and the shadow box
    // still throw most of the airport away, big enough that a view of it is few draws.
    static constexpr float kCellSize = 64.0f;
    // Bounding radius from which a mesh counts as a ground slab and is left to the batcher.
    static constexpr float kLargestRadius = 16.0f;

    StillBatches() = default;
    StillBatches(const StillBatches&) = delete;
    StillBatches& operator=(const StillBatches&) = delete;
    ~StillBatches();

    // Once a frame, after every renderer of the world was refreshed for `stamp`: takes in the
    // renderers that became still and lets go of those that changed or left.
    void update(const RenderWorld& world, unsigned long long stamp, TextureCache& textures,
                Log& log);
    // Whether world.meshes()[slot] is drawn by a batch this frame.
    bool merged(std::size_t slot) const {
        return slot < slotMembers_.size() && slotMembers_[slot] != nullptr;
    }
    std::size_t mergedCount() const { return merged_; }
    std::size_t batchCount() const { return batches_.size(); }

    // Per camera: every member starts out outside the view; the camera then says for each
    // member of its view whether it is drawn, and by which lit variant (-1: too small to draw).
    void beginView();
    void show(std::size_t slot, int variant);
    // Draws the shown runs, fewest program switches first and nearest first within one; gives
    // the number of draw calls. useVariant as MeshBatcher's.
    using UseVariant = std::function<bool(int variant, GLint& emissive)>;
    int drawLit(const glm::vec3& eye, const UseVariant& useVariant);
    // The shadow map: every cell with casters that the light's box reaches, whole.
    int drawDepth(const Frustum& box);

    void release();

private:
    struct Batch;
    struct Member {
        std::uint64_t join = 0;
        unsigned long long seen = 0;
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f};
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        std::uint32_t meshKey = 0;
        GLuint texture = 0;
        std::string texturePath; // what texture was looked up from
        bool emissive = false;
        bool casts = false;
        bool valid = false;
        int stillFrames = 0;
        int framesNeeded = kStillFrames;
        Batch* batch = nullptr;
        std::uint32_t index = 0; // in batch->members
    };
    struct Batch {
        std::int32_t cellX = 0, cellZ = 0;
        GLuint texture = 0;
        bool emissive = false;
        std::vector<Member*> members;
        std::vector<std::uint32_t> firstIndex; // per member, and the end
        std::vector<int> shownAs;              // per member, this camera's variant
        std::uint32_t casterFirst = 0, casterCount = 0;
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        bool dirty = true;
    };
    struct Run {
        int variant;
        GLuint texture;
        bool emissive;
        float distance;
        const Batch* batch;
        std::uint32_t first, count;
    };
    static bool mergeable(const Member& m);
    void enter(Member& m);
    void leave(Member& m);
    void rebuild(Batch& b);
    void freeGl(Batch& b);
    const MeshData& shape(MeshShape s);
    static void identityInstance();

    std::unordered_map<const MeshRenderer*, Member> members_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Batch>> batches_;
    std::vector<Member*> slotMembers_;
    std::unordered_map<int, MeshData> shapes_;
    std::vector<Run> runs_;
    std::size_t merged_ = 0;
};

} // namespace eng
