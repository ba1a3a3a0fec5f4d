/*
 * Holds two tables of permitted values, one of integer ranges and one of string choices, and uses
 * them in two ways. outOfRange checks a typed value against both and words the refusal, while
 * clampStoredValues repairs integers already in the store using the first table alone. A key in
 * neither table is unrestricted.
 */
#include "game/state/KeyRanges.h"

#include "game/state/Keys.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <initializer_list>

namespace game {

namespace {

// Both bounds are inclusive. An hi of INT_MAX means there is no upper limit, and the refusal
// message then says "or more".
struct IntRange {
    const char* key;
    int lo;
    int hi;
    bool clampStored; // false where a reader already copes with any stored value
};

constexpr int kLastLevel = 6;

// The two vehicle numbers are limited when typed, but left as they are when already stored.
constexpr std::array<IntRange, 9> kIntRanges = {{
    {keys::Level_Number, 1, kLastLevel, true},
    {keys::Game_coins, 0, INT_MAX, true},
    {keys::level_coins, 0, INT_MAX, true},
    {keys::car_one_level, 0, INT_MAX, true},
    {keys::car_two_level, 0, INT_MAX, true},
    {keys::bike_one_level, 0, INT_MAX, true},
    {keys::bike_two_level, 0, INT_MAX, true},
    {keys::Car_number, 0, 2, false},
    {keys::Bike_number, 0, 4, false},
}};

struct Choices {
    const char* key;
    std::initializer_list<const char*> values;
};

const std::array<Choices, 7> kChoices = {{
    {keys::Mode, {values::Car, values::Bike, "store", "back", ""}},
    {keys::Free_Time, {values::Time, values::Free, "back", "store", ""}},
    {keys::Unlock_car, {values::True, values::False, ""}},
    {keys::Unlock_bike, {values::True, values::False, ""}},
    {keys::next_mission, {values::True, values::False, ""}},
    {keys::video_unlock, {values::True, values::False, ""}},
    {keys::rate_us, {values::True, values::False, ""}},
}};

// Compares the characters of the key, not pointers; null means the key has no integer range.
const IntRange* intRange(std::string_view key) {
    for (const IntRange& r : kIntRanges)
        if (key == r.key)
            return &r;
    return nullptr;
}

} // namespace

// Expects text that already parsed as the key's type, as setTyped ensures, because the parse
// result is not checked here. For Level_Number, "7" gives "Level_Number takes 1 to 6, not '7'".
std::string outOfRange(std::string_view key, std::string_view text) {
    if (const IntRange* r = intRange(key)) {
        // from_chars refuses a leading plus, so it is dropped before reading.
        std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
        long long v = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (v >= r->lo && v <= r->hi)
            return {};
        return std::string(key) + " takes " + std::to_string(r->lo) +
               (r->hi == INT_MAX ? " or more" : " to " + std::to_string(r->hi)) + ", not '" +
               std::string(text) + "'";
    }
    for (const Choices& c : kChoices) {
        if (key != c.key)
            continue;
        std::string names;
        for (const char* v : c.values) {
            if (text == v)
                return {};
            // The names are gathered while searching, so the list is complete only once no value
            // has matched.
            if (*v)
                names += std::string(names.empty() ? "" : ", ") + v;
        }
        return std::string(key) + " takes one of " + names + ", not '" + std::string(text) + "'";
    }
    return {};
}

void clampStoredValues(eng::Settings& settings, eng::Log& log) {
    for (const eng::SettingEntry& e : settings.entries()) {
        const IntRange* r = intRange(e.key);
        // An entry stored under another type is skipped, since its integer value would not be the
        // one in use.
        if (!r || !r->clampStored || e.type != eng::SettingType::Int)
            continue;
        const long long v = e.intValue;
        if (v >= r->lo && v <= r->hi)
            continue;
        // Clamping in long long keeps the comparison exact, and the cast loses nothing because
        // both bounds are ints. A stored level of 9 becomes 6, and -20 coins become 0.
        const int fixed = static_cast<int>(std::clamp<long long>(v, r->lo, r->hi));
        log.warning("settings: stored " + e.key + " " + std::to_string(v) +
                    " is out of the game's range; set to " + std::to_string(fixed));
        settings.setInt(e.key, fixed);
    }
}

} // namespace game
