// Camera: a view into the world from its object's transform, looking along the transform's
// forward (+z) with +x to the right of the screen and +y up. Every enabled camera on an active
// object draws each frame, lower depth first, into its viewport (fractions of the screen from
// the bottom-left corner). clearFlags picks what it starts from: "skybox" (the sky gradient
// of RenderSettings), "color" (clearColor), "depth" (keeps the picture below, so it draws on
// top of the cameras before it) or "nothing". Screen positions are drawable pixels with the
// origin at the top-left, as the interface uses them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/render/Ray.h"

#include <glm/glm.hpp>
#include <string>

namespace eng {

enum class ClearFlags { Skybox, Color, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::string clearFlags = "skybox";
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    // A minimap looks straight down without perspective; orthographicSize is half the height.
    bool orthographic = false;
    float orthographicSize = 5.0f;

    static void describe(Describe<Camera>& d);
    void onEnable() override;
    void onDisable() override;

    // An unknown clearFlags text is logged once and treated as "skybox".
    ClearFlags clearMode() const;
    // The viewport in pixels of a screen this size: x, y from the bottom-left, width, height.
    glm::ivec4 pixelRect(int screenWidth, int screenHeight) const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 viewProjection(int screenWidth, int screenHeight) const;
    // The near and far distances made sane (near > 0, far beyond near).
    float safeNear() const;
    float safeFar() const;

    // x, y: pixels from the top-left of the screen; z: distance in front of the camera along
    // its forward (negative behind it, where x and y mean nothing).
    glm::vec3 worldToScreen(const glm::vec3& world, int screenWidth, int screenHeight) const;
    // The ray from the camera through a pixel (top-left origin).
    Ray screenRay(const glm::vec2& pixel, int screenWidth, int screenHeight) const;

private:
    mutable std::string reportedFlags_;
};

} // namespace eng
