// The car scene's own component types (level setup, parking point, parking zone, traffic,
// airport planes, the cargo plane's flight input and the chase camera additions), registered
// under the names scene files use. The vehicle additions come along (see VehicleTypes.h).
#pragma once

namespace eng {
class Registry;
}

void registerCarSceneTypes(eng::Registry& registry);
