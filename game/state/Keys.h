// Every settings key the game reads or writes, spelled exactly as stored (the mixed case is
// part of the save format: "Game_coins" beside "level_coins"), the fixed string values that
// are written and compared, and a table that types each key for tools.
#pragma once

#include "engine/store/Settings.h"

#include <array>
#include <string_view>

namespace keys {

inline constexpr const char* Mode = "Mode";
inline constexpr const char* Car_number = "Car_number";
inline constexpr const char* Bike_number = "Bike_number";
inline constexpr const char* Free_Time = "Free_Time";
inline constexpr const char* Level_Number = "Level_Number";
inline constexpr const char* Game_coins = "Game_coins";
inline constexpr const char* level_coins = "level_coins";
inline constexpr const char* car_one_level = "car_one_level";
inline constexpr const char* car_two_level = "car_two_level";
inline constexpr const char* bike_one_level = "bike_one_level";
inline constexpr const char* bike_two_level = "bike_two_level";
inline constexpr const char* Unlock_car = "Unlock_car";
inline constexpr const char* Unlock_bike = "Unlock_bike";
inline constexpr const char* next_mission = "next_mission";
inline constexpr const char* video_unlock = "video_unlock";
inline constexpr const char* rate_us = "rate_us";
inline constexpr const char* TiltAdjustValue = "TiltAdjustValue";

struct KeyInfo {
    const char* name;
    eng::SettingType type;
};

inline constexpr std::array<KeyInfo, 17> all = {{
    {Mode, eng::SettingType::String},
    {Car_number, eng::SettingType::Int},
    {Bike_number, eng::SettingType::Int},
    {Free_Time, eng::SettingType::String},
    {Level_Number, eng::SettingType::Int},
    {Game_coins, eng::SettingType::Int},
    {level_coins, eng::SettingType::Int},
    {car_one_level, eng::SettingType::Int},
    {car_two_level, eng::SettingType::Int},
    {bike_one_level, eng::SettingType::Int},
    {bike_two_level, eng::SettingType::Int},
    {Unlock_car, eng::SettingType::String},
    {Unlock_bike, eng::SettingType::String},
    {next_mission, eng::SettingType::String},
    {video_unlock, eng::SettingType::String},
    {rate_us, eng::SettingType::String},
    {TiltAdjustValue, eng::SettingType::Float},
}};

// The entry of NAME (exact, case-sensitive match), or null for a key the game does not know.
constexpr const KeyInfo* find(std::string_view name) {
    for (const KeyInfo& k : all)
        if (name == k.name)
            return &k;
    return nullptr;
}

} // namespace keys

namespace values {

// Flags are strings: only "true" counts as set; "false" and a never-written key mean the same.
inline constexpr const char* True = "true";
inline constexpr const char* False = "false";
// "Mode"
inline constexpr const char* Car = "car";
inline constexpr const char* Bike = "bike";
// "Free_Time"
inline constexpr const char* Time = "time";
inline constexpr const char* Free = "free";

} // namespace values
