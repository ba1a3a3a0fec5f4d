/*
 * Describes the light's editable fields, keeps it in the engine's RenderWorld list of lights while
 * it is enabled, and derives its direction from the transform.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace eng {

void DirectionalLight::describe(Describe<DirectionalLight>& d) {
    d.field("color", &DirectionalLight::color, Range{0.0, 1.0})
        .field("intensity", &DirectionalLight::intensity, Range{0.0, 100.0})
        .field("shadows", &DirectionalLight::shadows);
}

void DirectionalLight::onEnable() {
    RenderWorld::join(RenderWorld::of(engine()).lights, this);
}
void DirectionalLight::onDisable() {
    RenderWorld::leave(RenderWorld::of(engine()).lights, this);
}

glm::vec3 DirectionalLight::direction() const {
    glm::vec3 f = transform().forward();
    float len = glm::length(f);
    // Dividing by a near-zero length would give huge or NaN components, so straight down stands in
    // and callers still get a unit vector.
    return len > 1e-6f ? f / len : glm::vec3(0.0f, -1.0f, 0.0f);
}

} // namespace eng
