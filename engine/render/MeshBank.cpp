/*
 * Builds shape meshes on first use, keeps them on the GPU and feeds them per-instance data from
 * one shared buffer. For a draw, upload() fills that buffer, bind() selects a mesh's vertex array,
 * and pointInstances() aims that array at the run's first instance. The last two must come in that
 * order, since attribute pointers are stored in the bound vertex array.
 */
#include "engine/render/MeshBank.h"

#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace eng {

namespace {

// With a buffer bound, GL takes the pointer argument as a byte offset into that buffer.
const void* offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

void pointShapeAttributes(GLsizei stride) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, uv)));
}

GLuint MeshBank::instanceBuffer() {
    if (!instances_)
        glGenBuffers(1, &instances_);
    return instances_;
}

const GpuMesh& MeshBank::bind(std::uint32_t meshKey, bool coarse) {
    // The top bit keeps the coarse mesh apart from the full one: key 5 is stored under 5 and
    // 0x80000005. Mesh keys must leave that bit clear.
    const std::uint32_t slot = meshKey | (coarse ? 0x80000000u : 0u);
    auto it = meshes_.find(slot);
    if (it != meshes_.end()) {
        glBindVertexArray(it->second.vertexArray);
        return it->second;
    }
    MeshData data = buildMesh(MeshRenderer::shapeOfKey(meshKey),
                              MeshRenderer::capsuleHeightOfKey(meshKey), coarse,
                              MeshRenderer::longAxesOfKey(meshKey));
    GpuMesh m;
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &m.vertexArray);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    glBindVertexArray(m.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound before the index buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    pointShapeAttributes(sizeof(MeshVertex));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer());
    // A matrix takes four attribute slots, one per column. Divisor 1 advances them once per
    // instance instead of once per vertex.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kModelLocation + i);
        glVertexAttribDivisor(kModelLocation + i, 1);
    }
    glEnableVertexAttribArray(kColorLocation);
    glVertexAttribDivisor(kColorLocation, 1);
    // References into an unordered_map survive later insertions, so the result stays good until
    // release().
    return meshes_.emplace(slot, m).first->second;
}

void MeshBank::upload(const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer());
    // Room at least doubles when it runs out: from 8000 bytes (100 instances of 80), 101 instances
    // need 8080 and get 16000.
    std::size_t bytes = instances.size() * sizeof(InstanceData);
    // Orphaning the old storage lets the driver keep drawing from it while we refill.
    if (bytes > capacity_)
        capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void MeshBank::pointInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer());
    constexpr GLsizei stride = sizeof(InstanceData);
    // The draw call has no first-instance argument, so the pointers are shifted instead: first = 3
    // gives base 240, and model column 2 starts at byte 272.
    const std::size_t base = first * sizeof(InstanceData);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kModelLocation + i, 4, GL_FLOAT, GL_FALSE, stride,
                              offset(base + offsetof(InstanceData, model) + i * 4 * sizeof(float)));
    glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          offset(base + offsetof(InstanceData, color)));
}

void MeshBank::release() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vertexArray);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    meshes_.clear();
    if (instances_)
        glDeleteBuffers(1, &instances_);
    instances_ = 0;
    capacity_ = 0;
}

} // namespace eng
