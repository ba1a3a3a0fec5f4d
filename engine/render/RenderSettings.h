// RenderSettings: the look of a scene as a whole — ambient light, distance fog, the sky
// gradient and how far from the camera shadows reach. A scene carries at most one (the first
// enabled wins); without any the defaults below give a clear day.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

#include <glm/glm.hpp>

namespace eng {

class RenderSettings : public Component {
public:
    glm::vec4 ambientColor{0.50f, 0.52f, 0.58f, 1.0f};
    bool fog = true;
    glm::vec4 fogColor{0.74f, 0.82f, 0.90f, 1.0f};
    float fogStart = 150.0f;
    float fogEnd = 1500.0f;
    glm::vec4 skyTopColor{0.26f, 0.47f, 0.80f, 1.0f};
    glm::vec4 skyHorizonColor{0.74f, 0.82f, 0.90f, 1.0f};
    // How far ahead of the camera shadows reach; the shadow map is spread over this.
    float shadowDistance = 60.0f;

    static void describe(Describe<RenderSettings>& d);
    void onEnable() override;
    void onDisable() override;
};

} // namespace eng
