// DirectionalLight: the sun. Light travels along its object's forward (+z); colour times
// intensity lights what faces it, and with shadows on it casts them from every MeshRenderer
// that has castShadows. One sun lights the world: the first one enabled; others wait.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

#include <glm/glm.hpp>

namespace eng {

class DirectionalLight : public Component {
public:
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;

    static void describe(Describe<DirectionalLight>& d);
    void onEnable() override;
    void onDisable() override;

    // Unit direction the light travels in.
    glm::vec3 direction() const;
};

} // namespace eng
