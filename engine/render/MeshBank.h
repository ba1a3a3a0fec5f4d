// MeshBank: the GPU copies of the built-in shapes (one vertex array per shape, per capsule
// ratio) and the one stream buffer the per-instance data of every batch goes through. Meshes
// are uploaded the first time a frame needs them. Only use with the GL context current.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

// What each drawn MeshRenderer sends: its model matrix (columns) and colour.
struct InstanceData {
    float model[16];
    float color[4];
};

// Where the lit and shadow programs read their inputs: a shape's position, normal and uv at
// 0-2, an instance's model matrix columns at 3-6 and its colour at 7.
inline constexpr GLuint kModelLocation = 3;
inline constexpr GLuint kColorLocation = 7;
// Points attributes 0-2 of the bound vertex array at the bound array buffer's vertices, stride
// bytes apart, each beginning as a MeshVertex does.
void pointShapeAttributes(GLsizei stride);

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class MeshBank {
public:
    MeshBank() = default;
    MeshBank(const MeshBank&) = delete;
    MeshBank& operator=(const MeshBank&) = delete;

    // The mesh for a MeshRenderer mesh key, built on first use; binds its vertex array.
    // The coarse one has fewer sides on round shapes (see buildMesh).
    const GpuMesh& bind(std::uint32_t meshKey, bool coarse = false);
    // Replaces the stream buffer's content with this pass's instances.
    void upload(const std::vector<InstanceData>& instances);
    // Points the bound vertex array's instance attributes at instance `first` of the upload.
    void pointInstances(std::size_t first);
    void release();

private:
    GLuint instanceBuffer();
    std::unordered_map<std::uint32_t, GpuMesh> meshes_;
    GLuint instances_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace eng
