// The menu's component types, for the scene files.
#pragma once

namespace eng {
class Registry;
}

void registerMenuTypes(eng::Registry& registry);
