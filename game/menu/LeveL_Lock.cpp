/*
 * Gives the shared LevelLockScreen the car mode and its number key, and publishes itself from
 * start().
 */
#include "game/menu/LeveL_Lock.h"

#include "game/state/Keys.h"

namespace game {

eng::Ref<LeveL_Lock> LeveL_Lock::instance;

LeveL_Lock::LeveL_Lock() : LevelLockScreen(values::Car, keys::Car_number) {}

void LeveL_Lock::start() {
    instance = this;
    instance.setField("LeveL_Lock.instance");
}

} // namespace game
