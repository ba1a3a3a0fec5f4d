// The parking missions' component types (the car and motorbike parking zones), registered
// under the names scene files use.
#pragma once

namespace eng {
class Registry;
}

void registerParkingTypes(eng::Registry& registry);
