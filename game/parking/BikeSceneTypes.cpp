/*
 * Enters the motorbike scene's components in the registry; the odd spellings belong to the lookup
 * strings and must match the scene data.
 */
#include "game/parking/BikeSceneTypes.h"

#include "engine/core/Registry.h"
#include "game/levels/Bike_GameManger.h"
#include "game/levels/Bike_Parking_Postion.h"
#include "game/parking/Bike_Parking.h"

void registerBikeSceneTypes(eng::Registry& registry) {
    registry.add<game::Bike_GameManger>("Bike_GameManger");
    registry.add<game::Bike_Parking_Postion>("Bike_Parking_Postion");
    registry.add<game::Bike_Parking>("Bike_Parking");
}
