// LitPrograms: the lit mesh program in its variants (textured or not, shadowed or not) and
// the per-pass uniforms they share. A pass states its values once with beginPass; each
// variant receives them the first time the pass puts it in use, so a variant the pass never
// needs costs nothing. Only use with the GL context current.
#pragma once

#include "engine/render/GlProgram.h"

#include <glm/glm.hpp>

namespace eng {

class Log;

// What every lit program needs for one camera pass.
struct LitPass {
    glm::mat4 viewProjection{1.0f};
    glm::mat4 shadowTexture{1.0f}; // world to shadow map uv and depth
    float normalBias = 0.0f;       // metres along the normal before the shadow lookup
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

    bool build(Log& log);
    void release();
    void beginPass(const LitPass& pass);
    // Puts the variant's program in use, with this pass's values; returns the location of
    // its "emissive" uniform, the one thing that changes from batch to batch.
    GLint use(int variant);

private:
    struct Uniforms {
        GLint viewProjection, shadowTexture, normalBias, eye, lightDirection, lightColor, ambient,
            fogColor, fog, emissive, albedo, shadowMap;
    };
    GlProgram programs_[kVariants];
    Uniforms uniforms_[kVariants]{};
    bool current_[kVariants]{};
    LitPass pass_;
};

} // namespace eng
