/*
 * Wraps the settings store with string flags, progress key lookup and checked writing of typed
 * text. setTyped is the longest path: it finds the key's type in the key table, parses the whole
 * text as that type, asks outOfRange about integers and strings, and writes last, so a refused
 * value leaves the store untouched.
 */
#include "game/state/Prefs.h"

#include "game/state/KeyRanges.h"
#include "game/state/Keys.h"

#include "engine/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace game {

namespace {

// from_chars takes no leading '+', but "+3" on a command line plainly means 3.
std::string_view withoutPlus(std::string_view text) {
    // A plus followed by another sign is kept, otherwise "+-3" would lose its plus and be read as
    // -3. The length test also leaves a lone "+" for the parser to refuse.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        return text.substr(1);
    return text;
}

// Returns an empty errc on success. Range errors stay distinct from malformed text so that
// setTyped can word them differently.
template <typename T> std::errc parseAll(std::string_view text, T& out) {
    text = withoutPlus(text);
    const char* end = text.data() + text.size();
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>)
        read = eng::floatFromChars(text.data(), end, out);
    else
        read = std::from_chars(text.data(), end, out);
    const auto [ptr, ec] = read;
    if (ec != std::errc())
        return ec;
    // The parser stops at the first character it cannot use, so "3x" reads 3 but is refused here
    // because text remains.
    return ptr == end ? std::errc() : std::errc::invalid_argument;
}

} // namespace

bool isTrue(const eng::Settings& settings, std::string_view key) {
    return settings.getString(key) == values::True;
}

void setFlag(eng::Settings& settings, std::string_view key, bool on) {
    settings.setString(key, on ? values::True : values::False);
}

// Callers must expect null: vehicle 0 has no progress key, nor does bike 3, although Bike_number
// accepts values up to 4.
const char* progressKey(std::string_view mode, int vehicleNumber) {
    if (mode == values::Car) {
        if (vehicleNumber == 1)
            return keys::car_one_level;
        if (vehicleNumber == 2)
            return keys::car_two_level;
    } else if (mode == values::Bike) {
        if (vehicleNumber == 1)
            return keys::bike_one_level;
        if (vehicleNumber == 2)
            return keys::bike_two_level;
    }
    return nullptr;
}

bool setTyped(eng::Settings& settings, std::string_view key, std::string_view text,
              std::string& error) {
    const keys::KeyInfo* info = keys::find(key);
    if (!info) {
        error = "unknown settings key '" + std::string(key) + "'";
        return false;
    }
    const std::string quoted = "'" + std::string(text) + "'";
    switch (info->type) {
    case eng::SettingType::Int: {
        int value = 0;
        const std::errc ec = parseAll(text, value);
        if (ec == std::errc::result_out_of_range) {
            error = std::string(key) + " takes an integer, and " + quoted + " is out of its range";
            return false;
        }
        if (ec != std::errc()) {
            error = std::string(key) + " takes a whole number, not " + quoted;
            return false;
        }
        // The assignment also clears an old message, so a successful integer or string write
        // leaves error empty. The float branch has no range table and does not touch error on
        // success.
        if (error = outOfRange(key, text); !error.empty())
            return false;
        settings.setInt(key, value);
        return true;
    }
    case eng::SettingType::Float: {
        float value = 0.0f;
        const std::errc ec = parseAll(text, value);
        if (ec == std::errc::result_out_of_range) {
            error = std::string(key) + " takes a float, and " + quoted + " is out of its range";
            return false;
        }
        // Infinity and NaN are refused even if the parser accepts them, keeping them out of
        // arithmetic such as the tilt offset.
        if (ec != std::errc() || !std::isfinite(value)) {
            error = std::string(key) + " takes a finite number, not " + quoted;
            return false;
        }
        settings.setFloat(key, value);
        return true;
    }
    case eng::SettingType::String:
        if (error = outOfRange(key, text); !error.empty())
            return false;
        settings.setString(key, text);
        return true;
    }
    // Reached only for a type with no case above; nothing has been written and error is unchanged.
    return false;
}

} // namespace game
