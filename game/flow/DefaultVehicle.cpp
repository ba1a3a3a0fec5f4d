#include "game/flow/DefaultVehicle.h"

#include "game/state/Keys.h"

#include <string>

namespace game {

namespace {

// The vehicle number each gameplay scene reads.
const char* vehicleKeyOf(std::string_view scene) {
    if (scene == "Game_Play")
        return keys::Car_number;
    if (scene == "Game_Play_Bike")
        return keys::Bike_number;
    return nullptr;
}

} // namespace

bool chooseDefaultVehicle(eng::Settings& settings, eng::Log& log, std::string_view scene) {
    const char* key = vehicleKeyOf(scene);
    // A stored 0 is what a store that was never given a vehicle reads as.
    if (!key || settings.getInt(key) != 0)
        return false;
    settings.setInt(key, 1);
    log.info(std::string("no vehicle chosen for ") + std::string(scene) + ": taking " + key + "=1");
    return true;
}

} // namespace game
