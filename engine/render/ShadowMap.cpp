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
    return {projection * lightView, texel, centre, radius};
}

bool ShadowMap::ensure(int size, Log& log) {
    if (texture_ && size_ == size)
        return true;
    if (failedSize_ == size)
        return false;
    release();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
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
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log.error("render: shadow map framebuffer incomplete (status " + std::to_string(status) +
                  "); drawing without shadows");
        release();
        failedSize_ = size;
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::release() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (texture_)
        glDeleteTextures(1, &texture_);
    framebuffer_ = 0;
    texture_ = 0;
    size_ = 0;
}

} // namespace eng
