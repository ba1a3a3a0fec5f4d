// The game's additions to the vehicle kits (the cargo plane's flight input and the additions
// to the car and bike kits' cameras), registered under the names scene files use. Both
// gameplay scenes need them.
#pragma once

namespace eng {
class Registry;
}

void registerVehicleTypes(eng::Registry& registry);
