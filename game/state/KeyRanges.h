// The values the game itself can write to each key, for keys where a value outside them
// would make a reader misbehave (a level index out of its arrays, a debt). --set refuses
// anything else; at start a stored value out of range is brought back into it, except where
// the game's own rules already deal with it (progress above the last level opens every
// level and is clamped by the menu; a vehicle number or a choice no branch matches simply
// selects nothing).
#pragma once

#include "engine/core/Log.h"
#include "engine/store/Settings.h"

#include <string>
#include <string_view>

namespace game {

// Empty when TEXT (already of the key's type) is a value the game can reach for KEY;
// otherwise why not.
std::string outOfRange(std::string_view key, std::string_view text);

// Brings stored values the game could never have written back into range, with a warning
// for each; absent keys stay absent.
void clampStoredValues(eng::Settings& settings, eng::Log& log);

} // namespace game
