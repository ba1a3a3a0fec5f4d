/*
 * Ties the type names in car scene files to component classes, then adds the vehicle types through
 * registerVehicleTypes.
 */
#include "game/parking/CarSceneTypes.h"

#include "engine/core/Registry.h"
#include "game/levels/GameManger.h"
#include "game/levels/Parking_Points.h"
#include "game/parking/Parking_fristCar.h"
#include "game/vehicles/VehicleTypes.h"
#include "game/world/Plane_Fly.h"
#include "game/world/Plane_destroy.h"
#include "game/world/Traffic.h"
#include "game/world/TrafficGrace.h"
#include "game/world/Traffic_Hit.h"

void registerCarSceneTypes(eng::Registry& registry) {
    // Scene files refer to these strings, odd spellings included, so changing one here alone
    // leaves scenes with an unknown type.
    registry.add<game::GameManger>("GameManger");
    registry.add<game::Parking_Points>("Parking_Points");
    // registerParkingTypes adds this class under the same name; keep both in step.
    registry.add<game::Parking_fristCar>("Parking_fristCar");
    registry.add<game::Traffic>("Traffic");
    registry.add<game::Traffic_Hit>("Traffic_Hit");
    registry.add<game::TrafficGrace>("TrafficGrace");
    registry.add<game::Plane_Fly>("Plane_Fly");
    registry.add<game::Plane_destroy>("Plane_destroy");
    // The kit additions serve the motorbike scene too; registering them again is harmless.
    registerVehicleTypes(registry);
}
