/*
 * Ties each component class to the string that scene files name it by, so renaming a string here
 * also means changing the scenes that use it.
 */
#include "game/world/WorldTypes.h"

#include "engine/core/Registry.h"
#include "game/world/Plane_Fly.h"
#include "game/world/Plane_destroy.h"
#include "game/world/Traffic.h"
#include "game/world/TrafficGrace.h"
#include "game/world/Traffic_Hit.h"

void registerWorldTypes(eng::Registry& registry) {
    registry.add<game::Traffic>("Traffic");
    registry.add<game::Traffic_Hit>("Traffic_Hit");
    registry.add<game::TrafficGrace>("TrafficGrace");
    registry.add<game::Plane_Fly>("Plane_Fly");
    registry.add<game::Plane_destroy>("Plane_destroy");
}
