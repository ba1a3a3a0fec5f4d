/*
 * Adds the four level components to the registry, each under its class name without the namespace,
 * which is the string scene files must use.
 */
#include "game/levels/LevelTypes.h"

#include "engine/core/Registry.h"
#include "game/levels/Bike_GameManger.h"
#include "game/levels/Bike_Parking_Postion.h"
#include "game/levels/GameManger.h"
#include "game/levels/Parking_Points.h"

void registerLevelTypes(eng::Registry& registry) {
    registry.add<game::GameManger>("GameManger");
    registry.add<game::Parking_Points>("Parking_Points");
    registry.add<game::Bike_GameManger>("Bike_GameManger");
    registry.add<game::Bike_Parking_Postion>("Bike_Parking_Postion");
}
