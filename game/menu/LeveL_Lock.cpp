/*
 * Hands the car class and number key to the shared lock screen.
 */
#include "game/menu/LeveL_Lock.h"

#include "game/state/Keys.h"

namespace game {

LeveL_Lock::LeveL_Lock() : LevelLockScreen(values::Car, keys::Car_number) {}

void LeveL_Lock::start() {
    LevelLockScreen::start();
    instance(engine()) = this;
}

} // namespace game
