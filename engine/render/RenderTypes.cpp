/*
 * Ties four component classes to the name strings scene files use, so changing a string here
 * breaks scenes that hold the old one.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace eng {

void registerRenderTypes(Registry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Camera>("Camera");
    registry.add<DirectionalLight>("DirectionalLight");
    registry.add<RenderSettings>("RenderSettings");
}

} // namespace eng
