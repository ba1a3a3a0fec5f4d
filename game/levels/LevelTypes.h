// The level setup's component types (the car and motorbike level managers and the parking
// points they move), registered under the names scene files use.
#pragma once

namespace eng {
class Registry;
}

void registerLevelTypes(eng::Registry& registry);
