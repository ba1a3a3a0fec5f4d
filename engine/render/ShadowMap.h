// ShadowMap: the sun's depth textures and the box each covers. The box holds a sphere that
// starts a little behind the camera and reaches shadowDistance metres ahead of it, so the texels
// go where the player looks; its size never changes as the camera turns, and its centre moves
// in whole texels, so shadow edges hold still while the player drives. Shadows fade out towards
// the sphere's edge. Casters up to kCasterReach metres towards the sun still cast into it.
//
// There are two maps, drawn in turn. A frame's lighting reads the map the frame before drew:
// software GL makes a draw that samples a map drawn in the same frame wait until every frame
// still being rasterised is done, which leaves the rasteriser idle while the frame is
// prepared. A moving caster's shadow is then one frame behind it. When there is no usable map
// from the frame before (the first frame, a camera cut, a changed sun), the frame reads its own.
// Against that lag a mesh that moved since the map it is lit by was drawn looks its shadow up
// where it stood then (movedSince), so that a driving car is not striped by its own shadow
// of a frame ago; what it receives from others is off by that one frame's travel.
// Only use the GL parts with the context current.
#pragma once

#include <GLES3/gl3.h>

#include <glm/glm.hpp>
#include <unordered_map>

namespace eng {

class Camera;
class Log;
class MeshRenderer;

struct ShadowFit {
    glm::mat4 viewProjection{1.0f};
    float texelWorld = 0.0f; // metres per shadow texel
    glm::vec3 centre{0.0f};  // of the covered sphere
    float radius = 0.0f;
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
};

// The box for shadows reaching `distance` metres ahead of the camera.
ShadowFit fitShadow(const Camera& camera, float distance, const glm::vec3& lightDirection,
                    int mapSize);

class ShadowMap {
public:
    static constexpr float kCasterReach = 150.0f;
    // Depth steps casters are pushed away from the sun as they are drawn into the map. No
    // slope term: only faces turned away from the sun cast, and those edge-on to it would be
    // pushed so far that a car's shadow lost its sides.
    static constexpr float kDepthBias = 2.0f;
    // How far a lit point looks up its shadow out along its normal, in texels of the map: a
    // face square to the sun kNormalBias, one at a slant kGrazingBias more for each unit of
    // the tangent of its angle to the sun, up to three. A face at a slant spans a steep run of
    // depths within a texel; thin parts (a window, a door panel) and parts that meet (a cabin
    // on a body) would otherwise stripe themselves.
    static constexpr float kNormalBias = 1.0f;
    static constexpr float kGrazingBias = 1.0f;

    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    struct Layer {
        GLuint texture = 0;
        GLuint framebuffer = 0;
        ShadowFit fit;
        std::unordered_map<const MeshRenderer*, glm::vec3> casterCentres; // as drawn into it
    };
    // Further than this in a frame is a mesh made anew where an old one was: nothing moved.
    static constexpr float kMostMoved = 5.0f;

    // Makes (or remakes, at a new size) both depth textures and their framebuffers.
    bool ensure(int size, Log& log);
    void release();
    int size() const { return size_; }

    // The map this frame draws into, covering `fit`: the one the frame before did not draw.
    const Layer& beginFrame(const ShadowFit& fit);
    // The map this frame's lighting reads, once beginFrame has been called.
    const Layer& sampled() const;
    // A frame without shadows: the next one has no map from the frame before.
    void skipFrame() { currentDrawn_ = false; }
    // Where a caster stood as this frame's map was drawn (after beginFrame).
    void noteCaster(const MeshRenderer& mesh, const glm::vec3& centre);
    // How far the mesh now at centre moved since the map sampled() gives was drawn.
    glm::vec3 movedSince(const MeshRenderer& mesh, const glm::vec3& centre) const;

    // Whether a map covering `earlier` lights the ground that `later` covers just as well.
    static bool covers(const ShadowFit& earlier, const ShadowFit& later);

private:
    Layer layers_[2];
    int current_ = 0;
    bool currentDrawn_ = false;  // in the latest frame
    bool previousDrawn_ = false; // the other layer, in the frame before
    int size_ = 0;
    int failedSize_ = 0; // not retried every frame
};

} // namespace eng
