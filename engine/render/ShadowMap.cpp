#include "engine/render/ShadowMap.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace eng {

ShadowFit fitShadow(const Camera& camera, float distance, const glm::vec3& lightDirection,
                    int mapSize) {
    // A quarter of the radius behind the eye keeps the ground at the bottom of the screen,
    // and the car the camera chases, well inside the sphere.
    const float reach = std::clamp(std::min(distance, camera.safeFar()), 1.0f, 1e5f);
    const float radius = std::ceil(reach / 1.75f);
    const glm::vec3 centre =
        camera.transform().position() + camera.transform().forward() * (0.75f * radius);

    glm::vec3 dir = glm::normalize(lightDirection);
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    glm::mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                      -c.z - radius - ShadowMap::kCasterReach, -c.z + radius);
    return {projection * lightView, texel, centre, radius, dir};
}

bool ShadowMap::ensure(int size, Log& log) {
    if (layers_[0].texture && size_ == size)
        return true;
    if (failedSize_ == size)
        return false;
    release();
    for (Layer& layer : layers_) {
        glGenTextures(1, &layer.texture);
        glBindTexture(GL_TEXTURE_2D, layer.texture);
        // 16 bits over the box's few hundred metres of depth are steps of millimetres: plenty,
        // and half the memory traffic of 24.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        // Linear filtering of a compare texture is the hardware's 2x2 percentage-closer filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &layer.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture,
                               0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            log.error("render: shadow map framebuffer incomplete (status " +
                      std::to_string(status) + "); drawing without shadows");
            release();
            failedSize_ = size;
            return false;
        }
    }
    size_ = size;
    return true;
}

void ShadowMap::release() {
    for (Layer& layer : layers_) {
        if (layer.framebuffer)
            glDeleteFramebuffers(1, &layer.framebuffer);
        if (layer.texture)
            glDeleteTextures(1, &layer.texture);
        layer = {};
    }
    size_ = 0;
    currentDrawn_ = previousDrawn_ = false;
}

const ShadowMap::Layer& ShadowMap::beginFrame(const ShadowFit& fit) {
    previousDrawn_ = currentDrawn_;
    currentDrawn_ = true;
    current_ ^= 1;
    layers_[current_].fit = fit;
    layers_[current_].casterCentres.clear();
    return layers_[current_];
}

void ShadowMap::noteCaster(const MeshRenderer& mesh, const glm::vec3& centre) {
    layers_[current_].casterCentres[&mesh] = centre;
}

glm::vec3 ShadowMap::movedSince(const MeshRenderer& mesh, const glm::vec3& centre) const {
    const auto& drawn = sampled().casterCentres;
    auto it = drawn.find(&mesh);
    if (it == drawn.end())
        return glm::vec3(0.0f);
    const glm::vec3 moved = centre - it->second;
    return glm::dot(moved, moved) > kMostMoved * kMostMoved ? glm::vec3(0.0f) : moved;
}

const ShadowMap::Layer& ShadowMap::sampled() const {
    const Layer& previous = layers_[current_ ^ 1];
    const Layer& current = layers_[current_];
    return previousDrawn_ && covers(previous.fit, current.fit) ? previous : current;
}

bool ShadowMap::covers(const ShadowFit& earlier, const ShadowFit& later) {
    // A tenth of the radius is a few metres: far more than any vehicle moves in a frame, far
    // less than a cut to another camera.
    // A new map size remakes both maps, so the texel size need not be compared.
    return earlier.radius == later.radius && earlier.lightDirection == later.lightDirection &&
           glm::length(earlier.centre - later.centre) <= 0.1f * later.radius;
}

} // namespace eng
