// The renderer's component types, for scene files: MeshRenderer, Camera, DirectionalLight and
// RenderSettings, each under its class name.
#pragma once

namespace eng {

class Registry;

void registerRenderTypes(Registry& registry);

} // namespace eng
