// The motorbike scene's own component types (level setup, parking point, parking zone),
// registered under the names scene files use.
#pragma once

namespace eng {
class Registry;
}

void registerBikeSceneTypes(eng::Registry& registry);
