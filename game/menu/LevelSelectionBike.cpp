/*
 * Hands the bike class and number key to the shared screen and publishes itself on start.
 */
#include "game/menu/LevelSelectionBike.h"

#include "game/state/Keys.h"

namespace game {

LevelSelectionBike::LevelSelectionBike() : LevelLockScreen(values::Bike, keys::Bike_number) {}

void LevelSelectionBike::start() {
    LevelLockScreen::start();
    instance(engine()) = this;
}

} // namespace game
