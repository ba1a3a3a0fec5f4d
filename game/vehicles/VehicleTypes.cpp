/*
 * Ties three component classes to text names in the registry; the strings stand apart from the C++
 * names, so a renamed class must keep its string.
 */
#include "game/vehicles/VehicleTypes.h"

#include "engine/core/Registry.h"
#include "game/vehicles/AeroplaneUserControl4Axis.h"
#include "game/vehicles/BikeCameraAdditions.h"
#include "game/vehicles/CarRigAdditions.h"

void registerVehicleTypes(eng::Registry& registry) {
    registry.add<game::AeroplaneUserControl4Axis>("AeroplaneUserControl4Axis");
    registry.add<game::CarRigAdditions>("CarRigAdditions");
    registry.add<game::BikeCameraAdditions>("BikeCameraAdditions");
}
