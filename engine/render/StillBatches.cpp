#include "engine/render/StillBatches.h"

#include "engine/render/Frustum.h"
#include "engine/render/MeshBank.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

// What a merged vertex carries: the instance data folded in. Locations as MeshBank's meshes,
// with the colour per vertex where an instance would have it per instance.
struct StillVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// It begins as a shape's own vertex does, so the same attribute pointers serve.
static_assert(offsetof(StillVertex, position) == offsetof(MeshVertex, position) &&
              offsetof(StillVertex, normal) == offsetof(MeshVertex, normal) &&
              offsetof(StillVertex, uv) == offsetof(MeshVertex, uv));
// Metres across a strip of a cell, in which members are ordered along x.
constexpr float kStripWidth = 8.0f;
// Members out of view that a run of those in view may still take along.
constexpr std::uint32_t kMostSkipped = 8;

const void* offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

std::uint64_t batchKey(std::int32_t cellX, std::int32_t cellZ, GLuint texture, bool emissive) {
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(cellX)) << 48) |
           (static_cast<std::uint64_t>(static_cast<std::uint16_t>(cellZ)) << 32) |
           (static_cast<std::uint64_t>(texture & 0x7fffffffu) << 1) | (emissive ? 1u : 0u);
}

std::int32_t cellOf(float metres) {
    const float c = std::floor(metres / StillBatches::kCellSize);
    return static_cast<std::int32_t>(std::clamp(c, -30000.0f, 30000.0f));
}

} // namespace

StillBatches::~StillBatches() = default;

bool StillBatches::mergeable(const Member& m) {
    if (!m.valid || m.stillFrames < m.framesNeeded || m.color.a < 0.999f ||
        !(m.radius < kLargestRadius))
        return false;
    const MeshShape s = MeshRenderer::shapeOfKey(m.meshKey);
    return s == MeshShape::Box || s == MeshShape::Plane || s == MeshShape::Ramp;
}

void StillBatches::update(const RenderWorld& world, unsigned long long stamp,
                          TextureCache& textures, Log& log) {
    const auto& meshes = world.meshes();
    slotMembers_.assign(meshes.size(), nullptr);
    for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
        MeshRenderer* r = meshes[slot];
        const MeshRenderer::Drawable& d = r->refresh(stamp);
        Member& m = members_[r];
        const std::uint64_t join = world.joinOf(slot);
        // The texture is looked up by its path only when the path changes.
        const bool pathSame = m.join == join && m.texturePath == r->texture;
        const GLuint texture = pathSame ? m.texture : textures.get(r->texture, log);
        if (!pathSame)
            m.texturePath = r->texture;
        const bool same = m.join == join && m.valid == d.valid && m.model == d.model &&
                          m.color == r->color && m.meshKey == d.meshKey &&
                          m.texture == texture && m.emissive == r->emissive &&
                          m.casts == r->castShadows;
        if (!same) {
            if (m.batch)
                leave(m);
            m.join = join;
            m.valid = d.valid;
            m.model = d.model;
            m.color = r->color;
            m.centre = d.centre;
            m.radius = d.radius;
            m.meshKey = d.meshKey;
            m.texture = texture;
            m.emissive = r->emissive;
            m.casts = r->castShadows;
            m.stillFrames = 0;
        } else if (m.stillFrames < m.framesNeeded) {
            ++m.stillFrames;
        }
        m.seen = stamp;
        if (!m.batch && mergeable(m))
            enter(m);
        if (m.batch)
            slotMembers_[slot] = &m;
    }
    // Whoever was not in the world's list this frame has left it, perhaps for good: its
    // renderer may be gone, so only our copy is touched.
    if (members_.size() != meshes.size()) {
        for (auto it = members_.begin(); it != members_.end();) {
            if (it->second.seen == stamp) {
                ++it;
                continue;
            }
            if (it->second.batch)
                leave(it->second);
            it = members_.erase(it);
        }
    }
    merged_ = 0;
    for (auto it = batches_.begin(); it != batches_.end();) {
        Batch& b = *it->second;
        if (b.members.empty()) {
            freeGl(b);
            it = batches_.erase(it);
            continue;
        }
        if (b.dirty)
            rebuild(b);
        merged_ += b.members.size();
        ++it;
    }
}

void StillBatches::enter(Member& m) {
    const std::int32_t x = cellOf(m.centre.x), z = cellOf(m.centre.z);
    auto& slot = batches_[batchKey(x, z, m.texture, m.emissive)];
    if (!slot) {
        slot = std::make_unique<Batch>();
        slot->cellX = x;
        slot->cellZ = z;
        slot->texture = m.texture;
        slot->emissive = m.emissive;
    }
    m.batch = slot.get();
    m.index = static_cast<std::uint32_t>(slot->members.size());
    slot->members.push_back(&m);
    slot->dirty = true;
}

void StillBatches::leave(Member& m) {
    Batch& b = *m.batch;
    // enter() and the renumbering below keep every member's index its place in the batch.
    b.members.erase(b.members.begin() + m.index);
    for (std::size_t i = 0; i < b.members.size(); ++i)
        b.members[i]->index = static_cast<std::uint32_t>(i);
    b.dirty = true;
    m.batch = nullptr;
    m.stillFrames = 0;
    // What moved once (a car waiting at a crossing) is likely to move again: each time, it
    // waits twice as long before its batch is made anew around it.
    m.framesNeeded = std::min(m.framesNeeded * 2, kStillFrames * 64);
}

const MeshData& StillBatches::shape(MeshShape s) {
    auto it = shapes_.find(static_cast<int>(s));
    if (it == shapes_.end())
        it = shapes_.emplace(static_cast<int>(s), buildMesh(s)).first;
    return it->second;
}

void StillBatches::rebuild(Batch& b) {
    b.dirty = false;
    // In strips across the cell, along x within each: the edges of a camera's view and of the
    // shadow's reach cut the strips in few places, so what a camera shows stays in long runs.
    std::sort(b.members.begin(), b.members.end(), [](const Member* a, const Member* c) {
        const float stripA = std::floor(a->centre.z / kStripWidth);
        const float stripC = std::floor(c->centre.z / kStripWidth);
        return stripA != stripC ? stripA < stripC : a->centre.x < c->centre.x;
    });
    std::vector<StillVertex> vertices;
    std::vector<std::uint32_t> indices;
    b.firstIndex.assign(1, 0);
    glm::vec3 low(1e30f), high(-1e30f);
    for (std::size_t i = 0; i < b.members.size(); ++i) {
        Member& m = *b.members[i];
        m.index = static_cast<std::uint32_t>(i);
        const MeshData& data = shape(MeshRenderer::shapeOfKey(m.meshKey));
        const auto base = static_cast<std::uint32_t>(vertices.size());
        // The lit program's own sums, made once here: the normal through the model's inverse
        // transpose, which for rotation times scale is the matrix over its squared axes.
        const glm::mat3 axes(m.model);
        const glm::vec3 s2 = glm::max(glm::vec3(glm::dot(axes[0], axes[0]),
                                                glm::dot(axes[1], axes[1]),
                                                glm::dot(axes[2], axes[2])),
                                      glm::vec3(1e-8f));
        for (const MeshVertex& v : data.vertices) {
            StillVertex out;
            const glm::vec4 p =
                m.model * glm::vec4(v.position[0], v.position[1], v.position[2], 1.0f);
            const glm::vec3 n =
                glm::normalize(axes * (glm::vec3(v.normal[0], v.normal[1], v.normal[2]) / s2));
            out.position[0] = p.x;
            out.position[1] = p.y;
            out.position[2] = p.z;
            out.normal[0] = n.x;
            out.normal[1] = n.y;
            out.normal[2] = n.z;
            out.uv[0] = v.uv[0];
            out.uv[1] = v.uv[1];
            for (int c = 0; c < 4; ++c)
                out.color[c] = m.color[c];
            vertices.push_back(out);
        }
        for (std::uint16_t index : data.indices)
            indices.push_back(base + index);
        b.firstIndex.push_back(static_cast<std::uint32_t>(indices.size()));
        low = glm::min(low, m.centre - glm::vec3(m.radius));
        high = glm::max(high, m.centre + glm::vec3(m.radius));
    }
    // The casters again, after everything: the shadow map draws them in one call.
    b.casterFirst = static_cast<std::uint32_t>(indices.size());
    for (std::size_t i = 0; i < b.members.size(); ++i)
        if (b.members[i]->casts)
            indices.insert(indices.end(), indices.begin() + b.firstIndex[i],
                           indices.begin() + b.firstIndex[i + 1]);
    b.casterCount = static_cast<std::uint32_t>(indices.size()) - b.casterFirst;
    b.centre = (low + high) * 0.5f;
    b.radius = glm::length(high - low) * 0.5f;
    b.shownAs.assign(b.members.size(), -1);

    if (!b.vertexArray) {
        glGenVertexArrays(1, &b.vertexArray);
        glGenBuffers(1, &b.vertexBuffer);
        glGenBuffers(1, &b.indexBuffer);
    }
    glBindVertexArray(b.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(StillVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    pointShapeAttributes(sizeof(StillVertex));
    glEnableVertexAttribArray(kColorLocation);
    glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, sizeof(StillVertex),
                          offset(offsetof(StillVertex, color)));
    glBindVertexArray(0);
}

void StillBatches::freeGl(Batch& b) {
    if (b.vertexArray) {
        glDeleteVertexArrays(1, &b.vertexArray);
        glDeleteBuffers(1, &b.vertexBuffer);
        glDeleteBuffers(1, &b.indexBuffer);
    }
    b.vertexArray = b.vertexBuffer = b.indexBuffer = 0;
}

void StillBatches::identityInstance() {
    // The model matrix attributes are left as constants: identity, and with it a zero "moved"
    // in the spare bottom row, since a still member's shadow never lags.
    glVertexAttrib4f(kModelLocation + 0, 1.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(kModelLocation + 1, 0.0f, 1.0f, 0.0f, 0.0f);
    glVertexAttrib4f(kModelLocation + 2, 0.0f, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(kModelLocation + 3, 0.0f, 0.0f, 0.0f, 1.0f);
}

void StillBatches::beginView() {
    for (auto& [key, b] : batches_)
        std::fill(b->shownAs.begin(), b->shownAs.end(), -2);
}

void StillBatches::show(std::size_t slot, int variant) {
    if (!merged(slot))
        return;
    Member& m = *slotMembers_[slot];
    if (m.index < m.batch->shownAs.size())
        m.batch->shownAs[m.index] = variant;
}

int StillBatches::drawLit(const glm::vec3& eye, const UseVariant& useVariant) {
    // -2: outside the view, drawn or not as suits the run around it (the GPU clips it away);
    // -1: in view but too small, never drawn.
    runs_.clear();
    for (const auto& [key, owned] : batches_) {
        const Batch& b = *owned;
        const float distance = glm::length(b.centre - eye);
        int state = -2;
        std::uint32_t runBegin = 0, runEnd = 0, gap = 0;
        auto flush = [&] {
            if (state >= 0 && runEnd > runBegin)
                runs_.push_back({state, b.texture, b.emissive, distance, &b,
                                 b.firstIndex[runBegin], b.firstIndex[runEnd] - b.firstIndex[runBegin]});
        };
        for (std::uint32_t i = 0; i < b.shownAs.size(); ++i) {
            const int s = b.shownAs[i];
            if (s == -2) {
                ++gap;
                continue;
            }
            // A few members out of view inside a run cost less drawn than a draw more; many
            // would cost software GL their vertices for nothing.
            if (s == state && gap <= kMostSkipped) {
                runEnd = i + 1;
                gap = 0;
                continue;
            }
            flush();
            runBegin = i;
            state = s;
            runEnd = i + 1;
            gap = 0;
        }
        flush();
    }
    if (runs_.empty())
        return 0;
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
        if (a.variant != b.variant)
            return a.variant < b.variant;
        if (a.texture != b.texture)
            return a.texture < b.texture;
        if (a.emissive != b.emissive)
            return a.emissive < b.emissive;
        return a.distance < b.distance;
    });
    identityInstance();
    int calls = 0;
    int variant = -1;
    bool variantDraws = false;
    GLint emissive = -1;
    const Batch* bound = nullptr;
    for (const Run& run : runs_) {
        if (run.variant != variant) {
            variant = run.variant;
            variantDraws = useVariant(variant, emissive);
        }
        if (!variantDraws)
            continue;
        if (run.batch != bound) {
            glBindVertexArray(run.batch->vertexArray);
            bound = run.batch;
        }
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glUniform1f(emissive, run.emissive ? 1.0f : 0.0f);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                       offset(run.first * sizeof(std::uint32_t)));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

int StillBatches::drawDepth(const Frustum& box) {
    int calls = 0;
    bool ready = false;
    for (const auto& [key, owned] : batches_) {
        const Batch& b = *owned;
        if (b.casterCount == 0 || !box.intersectsSphere(b.centre, b.radius))
            continue;
        if (!ready) {
            identityInstance();
            ready = true;
        }
        glBindVertexArray(b.vertexArray);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.casterCount), GL_UNSIGNED_INT,
                       offset(b.casterFirst * sizeof(std::uint32_t)));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

void StillBatches::release() {
    for (auto& [key, b] : batches_)
        freeGl(*b);
    batches_.clear();
    members_.clear();
    slotMembers_.clear();
    merged_ = 0;
}

} // namespace eng
