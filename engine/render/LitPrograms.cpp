/*
 * Compiles the lit shader's variants on demand and gives each one the pass's uniforms once. use()
 * goes through ensure(), which builds a missing variant, then sends pass_ if current_ says this
 * variant has not had it. beginPass() replaces pass_ and clears those flags. build() has to come
 * first, because ensure() builds nothing until it has a log.
 */
#include "engine/render/LitPrograms.h"

#include "engine/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace eng {

bool LitPrograms::build(Log& log) {
    release();
    log_ = &log;
    return ensure(0);
}

bool LitPrograms::ensure(int v) {
    GlProgram& p = programs_[v];
    if (p.id())
        return true;
    // A failed variant stays failed until release(), so a broken shader is not compiled again for
    // every batch.
    if (failed_[v] || !log_)
        return false;
    // The variant is a set of bits: 3 is both, named "lit/textured/shadowed".
    const bool textured = v & kTextured, shadowed = v & kShadowed;
    std::string vs = shaders::litSource(shaders::kLitVertex, textured, shadowed);
    std::string fs = shaders::litSource(shaders::kLitFragment, textured, shadowed);
    std::string name =
        std::string("lit") + (textured ? "/textured" : "") + (shadowed ? "/shadowed" : "");
    if (!p.build(vs.c_str(), fs.c_str(), name.c_str(), *log_)) {
        failed_[v] = true;
        return false;
    }
    auto u = [&p](const char* n) { return p.uniform(n); };
    // Filled by position, so the names must keep the order of the fields in Uniforms.
    uniforms_[v] = {u("uViewProjection"), u("uShadowTexture"),  u("uNormalBias"),
                    u("uCameraPosition"), u("uLightDirection"), u("uLightColor"),
                    u("uAmbient"),        u("uFogColor"),       u("uFog"),
                    u("uEmissive"),       u("uAlbedo"),         u("uShadowMap")};
    // Sampler units never change: set once.
    glUseProgram(p.id());
    glUniform1i(uniforms_[v].albedo, 0);
    glUniform1i(uniforms_[v].shadowMap, 1);
    // Built in the middle of a pass, it has not had the pass's values yet.
    current_[v] = false;
    return true;
}

void LitPrograms::release() {
    for (GlProgram& p : programs_)
        p.release();
    for (bool& f : failed_)
        f = false;
}

void LitPrograms::beginPass(const LitPass& pass) {
    pass_ = pass;
    for (bool& c : current_)
        c = false;
}

bool LitPrograms::use(int variant, GLint& emissive) {
    if (variant < 0 || variant >= kVariants)
        variant = 0;
    if (!ensure(variant))
        return false;
    glUseProgram(programs_[variant].id());
    const Uniforms& u = uniforms_[variant];
    // Uniform values stay with their program, so switching to another variant and back within a
    // pass needs no second upload.
    if (!current_[variant]) {
        current_[variant] = true;
        const LitPass& p = pass_;
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(p.viewProjection));
        glUniformMatrix4fv(u.shadowTexture, 1, GL_FALSE, glm::value_ptr(p.shadowTexture));
        glUniform2fv(u.normalBias, 1, glm::value_ptr(p.normalBias));
        glUniform3fv(u.eye, 1, glm::value_ptr(p.eye));
        glUniform3fv(u.lightDirection, 1, glm::value_ptr(p.lightDirection));
        glUniform3fv(u.lightColor, 1, glm::value_ptr(p.lightColor));
        glUniform3fv(u.ambient, 1, glm::value_ptr(p.ambient));
        glUniform3fv(u.fogColor, 1, glm::value_ptr(p.fogColor));
        glUniform3fv(u.fog, 1, glm::value_ptr(p.fog));
    }
    emissive = u.emissive;
    return true;
}

} // namespace eng
