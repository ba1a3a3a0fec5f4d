// The airport's own component types (traffic, its hit boxes and grace, the planes that come
// and go), registered under the names scene files use.
#pragma once

namespace eng {
class Registry;
}

void registerWorldTypes(eng::Registry& registry);
