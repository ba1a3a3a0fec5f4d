/*
 * Turns a camera's Transform and settings into view and projection matrices, and maps points
 * between the world and window pixels. The viewport rectangle from pixelRect sets the aspect ratio
 * for drawing and for both mappings, so they agree. Out-of-range settings are limited where they
 * are used and the fields keep their values. While enabled, the camera is listed in its engine's
 * RenderWorld.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView, Range{1.0, 179.0})
        .field("near", &Camera::nearClip, Range{0.0, 1e6})
        .field("far", &Camera::farClip, Range{0.0, 1e7})
        .field("depth", &Camera::depth)
        .field("clearColor", &Camera::clearColor, Range{0.0, 1.0})
        .field("clearFlags", &Camera::clearFlags)
        .field("viewport", &Camera::viewport, Range{0.0, 1.0})
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize, Range{0.0, 1e6});
}

void Camera::onEnable() {
    RenderWorld::join(RenderWorld::of(engine()).cameras, this);
}
void Camera::onDisable() {
    RenderWorld::leave(RenderWorld::of(engine()).cameras, this);
}

ClearFlags Camera::clearMode() const {
    if (clearFlags == "skybox")
        return ClearFlags::Skybox;
    if (clearFlags == "color")
        return ClearFlags::Color;
    if (clearFlags == "depth")
        return ClearFlags::Depth;
    if (clearFlags == "nothing")
        return ClearFlags::Nothing;
    // Remembering the last bad text logs it once however often this is called; a different bad
    // value is reported again.
    if (reportedFlags_ != clearFlags) {
        reportedFlags_ = clearFlags;
        log().error("Camera on '" + gameObject().path() + "': unknown clearFlags \"" + clearFlags +
                    "\" (skybox, color, depth or nothing); drawing the sky");
    }
    return ClearFlags::Skybox;
}

// Gives x, y, width and height, with y counted up from the bottom edge. A viewport of (0.5, 0,
// 0.8, 1) at 1280x720 has its width cut to 0.5, giving (640, 0, 640, 720).
glm::ivec4 Camera::pixelRect(int w, int h) const {
    glm::vec4 v = glm::clamp(viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    int x = static_cast<int>(std::lround(v.x * static_cast<float>(w)));
    int y = static_cast<int>(std::lround(v.y * static_cast<float>(h)));
    int rw = static_cast<int>(std::lround(std::min(v.z, 1.0f - v.x) * static_cast<float>(w)));
    int rh = static_cast<int>(std::lround(std::min(v.w, 1.0f - v.y) * static_cast<float>(h)));
    // At least one pixel each way, because callers divide by both sizes.
    return {x, y, std::max(rw, 1), std::max(rh, 1)};
}

float Camera::safeNear() const {
    return std::max(nearClip, 0.01f);
}
float Camera::safeFar() const {
    // Keeps the planes apart, since equal ones would divide by zero in the projection: near 5 and
    // far 2 give 5.1.
    return std::max(farClip, safeNear() + 0.1f);
}

glm::mat4 Camera::viewMatrix() const {
    // The world has +z forward and +x right; GL's view space looks down -z. Mirroring z
    // makes the camera's right the screen's right (and turns the winding, see Renderer).
    const Transform& t = transform();
    // Scale is left out, so a scaled object does not stretch the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    aspect = std::max(aspect, 1e-3f);
    if (orthographic) {
        // Half the visible height: size 5 at aspect 2 shows 20 by 10 units.
        float h = std::max(orthographicSize, 1e-3f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, safeNear(), safeFar());
    }
    float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    return glm::perspective(fov, aspect, safeNear(), safeFar());
}

glm::mat4 Camera::viewProjection(int w, int h) const {
    glm::ivec4 r = pixelRect(w, h);
    return projectionMatrix(static_cast<float>(r.z) / static_cast<float>(r.w)) * viewMatrix();
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world, int w, int h) const {
    glm::ivec4 r = pixelRect(w, h);
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix(static_cast<float>(r.z) / static_cast<float>(r.w)) * view;
    // Positive in front of the camera, negative behind it. Callers need the sign, because points
    // behind still get an x and y.
    float distance = -view.z;
    // In perspective, w is the distance, so a point in the camera's own plane has no screen
    // position.
    if (std::abs(clip.w) < 1e-6f)
        return {0.0f, 0.0f, distance};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    float x = static_cast<float>(r.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(r.z);
    float yUp = static_cast<float>(r.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(r.w);
    return {x, static_cast<float>(h) - yUp, distance};
}

Ray Camera::screenRay(const glm::vec2& pixel, int w, int h) const {
    glm::ivec4 r = pixelRect(w, h);
    // Undoes worldToScreen's mapping, including the y flip: pixel (320, 180) in a full 1280x720
    // viewport becomes (-0.5, 0.5).
    glm::vec2 ndc((pixel.x - static_cast<float>(r.x)) / static_cast<float>(r.z) * 2.0f - 1.0f,
                  (static_cast<float>(h) - pixel.y - static_cast<float>(r.y)) /
                          static_cast<float>(r.w) * 2.0f -
                      1.0f);
    glm::mat4 inv = glm::inverse(viewProjection(w, h));
    // Depth -1 is the near plane and 1 the far one, so the ray starts on the near plane, not at
    // the camera's position.
    glm::vec4 n = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 f = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 nearPoint = glm::vec3(n) / n.w, farPoint = glm::vec3(f) / f.w;
    glm::vec3 dir = farPoint - nearPoint;
    float len = glm::length(dir);
    return {nearPoint, len > 0.0f ? dir / len : transform().forward()};
}

} // namespace eng
