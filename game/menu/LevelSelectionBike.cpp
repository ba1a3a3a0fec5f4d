/*
 * Ties the shared lock screen to the bike class and its number key, and publishes itself when it
 * starts.
 */
#include "game/menu/LevelSelectionBike.h"

#include "game/state/Keys.h"

namespace game {

eng::Ref<LevelSelectionBike> LevelSelectionBike::instance;

LevelSelectionBike::LevelSelectionBike() : LevelLockScreen(values::Bike, keys::Bike_number) {}

void LevelSelectionBike::start() {
    instance = this;
    instance.setField("LevelSelectionBike.instance");
}

} // namespace game
