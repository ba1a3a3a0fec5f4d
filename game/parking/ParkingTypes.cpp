/*
 * Ties the car and motorbike parking zones to the type names their scene files use.
 */
#include "game/parking/ParkingTypes.h"

#include "engine/core/Registry.h"
#include "game/parking/Bike_Parking.h"
#include "game/parking/Parking_fristCar.h"

void registerParkingTypes(eng::Registry& registry) {
    registry.add<game::Parking_fristCar>("Parking_fristCar");
    registry.add<game::Bike_Parking>("Bike_Parking");
}
