// The radar's component types, registered under the names scene files use.
#pragma once

namespace eng {
class Registry;
}

void registerMinimapTypes(eng::Registry& registry);
