// DefaultVehicle: a gameplay scene started straight from the command line, without the menu,
// has no vehicle chosen, and its level manager would bring out nobody to drive (no player,
// an empty camera). Such a start takes vehicle 1 of the scene's kind and logs that it did;
// a vehicle chosen before (in the menu or with --set) is kept, and other scenes are left be.
#pragma once

#include "engine/core/Log.h"
#include "engine/store/Settings.h"

#include <string_view>

namespace game {

// True when it chose vehicle 1 for SCENE.
bool chooseDefaultVehicle(eng::Settings& settings, eng::Log& log, std::string_view scene);

} // namespace game
