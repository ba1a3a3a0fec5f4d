// The few typed helpers over the settings store that many components share: string flags, the
// progress key of a vehicle, and writing a value typed by the key table (for command-line
// overrides such as --set Level_Number=3).
#pragma once

#include "engine/store/Settings.h"

#include <string>
#include <string_view>

namespace game {

// Only the exact string "true" is true: absent, "false", "TRUE" and an integer 1 are not.
bool isTrue(const eng::Settings& settings, std::string_view key);
// Writes "true" or "false".
void setFlag(eng::Settings& settings, std::string_view key, bool on);

// The progress key of vehicle 1 or 2 of the class "car" or "bike"; null for anything else,
// so that an unexpected stored value selects no branch.
const char* progressKey(std::string_view mode, int vehicleNumber);

// Parses TEXT as the type that the key table gives KEY and writes it. An unknown key, or text
// that is not a whole number in int range (integers) or a finite number (floats), writes
// nothing, returns false and says why in ERROR; so does a value the game itself could never
// write (see KeyRanges.h).
bool setTyped(eng::Settings& settings, std::string_view key, std::string_view text,
              std::string& error);

} // namespace game
