// The level flow's component types, registered under the names scene files use.
#pragma once

namespace eng {
class Registry;
}

void registerFlowTypes(eng::Registry& registry);
