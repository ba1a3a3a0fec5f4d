// ShadowMap: the sun's depth texture and the box it covers. The box holds a sphere that starts
// a little behind the camera and reaches shadowDistance metres ahead of it, so the texels go
// where the player looks; its size never changes as the camera turns, and its centre moves in
// whole texels, so shadow edges hold still while the player drives. Shadows fade out towards
// the sphere's edge. Casters up to kCasterReach metres towards the sun still cast into it.
// Only use the GL parts with the context current.
#pragma once

#include <GLES3/gl3.h>

#include <glm/glm.hpp>

namespace eng {

class Camera;
class Log;

struct ShadowFit {
    glm::mat4 viewProjection{1.0f};
    float texelWorld = 0.0f; // metres per shadow texel
    glm::vec3 centre{0.0f};  // of the covered sphere
    float radius = 0.0f;
};

// The box for shadows reaching `distance` metres ahead of the camera.
ShadowFit fitShadow(const Camera& camera, float distance, const glm::vec3& lightDirection,
                    int mapSize);

class ShadowMap {
public:
    static constexpr float kCasterReach = 150.0f;

    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes (or remakes, at a new size) the depth texture and its framebuffer.
    bool ensure(int size, Log& log);
    void release();
    GLuint texture() const { return texture_; }
    GLuint framebuffer() const { return framebuffer_; }
    int size() const { return size_; }

private:
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    int size_ = 0;
    int failedSize_ = 0; // not retried every frame
};

} // namespace eng
