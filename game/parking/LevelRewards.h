// What a completed level writes to the settings store: the coins it pays and the progress
// step of the vehicle that was played. Both parking zones (cars and motorbikes) use these.
#pragma once

#include "engine/store/Settings.h"

namespace game {

// Raises the progress key by exactly one when the level was played in timed mode, the level
// being played ("Level_Number") is above the key's value and, when heedVideoUnlock, the level
// was not opened by a rewarded video. A null key (no such vehicle) changes nothing.
// Returns whether the key was raised.
bool progressStep(eng::Settings& settings, const char* progressKey, bool heedVideoUnlock = true);

// Adds the amount to "Game_coins" (held at the ends of the integer range, never wrapped).
void creditCoins(eng::Settings& settings, int amount);

} // namespace game
