// LitPrograms: the lit mesh program in its variants (textured or not, shadowed or not) and
// the per-pass uniforms they share. A variant is built the first time a pass asks for it, and a
// pass states its values once with beginPass, which each variant receives the first time the
// pass puts it in use: a variant no scene needs costs neither memory nor a build. Only use with
// the GL context current.
#pragma once

#include "engine/render/GlProgram.h"

#include <glm/glm.hpp>

namespace eng {

class Log;

// What every lit program needs for one camera pass.
struct LitPass {
    glm::mat4 viewProjection{1.0f};
    glm::mat4 shadowTexture{1.0f}; // world to shadow map uv and depth
    // Metres the shadow lookup moves out along the normal: on a face square to the sun, and
    // added on one at a slant to it.
    glm::vec2 normalBias{0.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambient{0.0f};
    glm::vec3 fogColor{0.0f};
    glm::vec3 fog{0.0f}; // start, 1 / (end - start), on
};

class LitPrograms {
public:
    static constexpr int kTextured = 1; // samples its texture on unit 0
    static constexpr int kShadowed = 2; // samples the shadow map on unit 1
    static constexpr int kVariants = 4;

    // Builds the plain variant now, so that a context that cannot build the program fails
    // at once; false, logged, when it does not build.
    bool build(Log& log);
    void release();
    void beginPass(const LitPass& pass);
    // Puts the variant's program in use, with this pass's values, and gives the location of
    // its "emissive" uniform, the one thing that changes from batch to batch. False when the
    // variant does not build (logged once, not tried again): its meshes are not drawn.
    bool use(int variant, GLint& emissive);

private:
    bool ensure(int variant);

    struct Uniforms {
        GLint viewProjection, shadowTexture, normalBias, eye, lightDirection, lightColor, ambient,
            fogColor, fog, emissive, albedo, shadowMap;
    };
    GlProgram programs_[kVariants];
    Uniforms uniforms_[kVariants]{};
    bool current_[kVariants]{};
    bool failed_[kVariants]{};
    Log* log_ = nullptr;
    LitPass pass_;
};

} // namespace eng
