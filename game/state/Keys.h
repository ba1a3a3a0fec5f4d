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
// "true" once the player has closed the help card of that class's first level.
inline constexpr const char* help_card_car = "help_card_car";
inline constexpr const char* help_card_bike = "help_card_bike";
// The player's settings. They are read only once "settings_saved" is "true" (the settings
// panel writes them all together), so a fresh install gets the defaults, not zeros.
inline constexpr const char* settings_saved = "settings_saved";
inline constexpr const char* music_volume = "music_volume";     // 0..100 %
inline constexpr const char* effects_volume = "effects_volume"; // 0..100 %
inline constexpr const char* music_mute = "music_mute";
inline constexpr const char* effects_mute = "effects_mute";
inline constexpr const char* steer_keyboard = "steer_keyboard"; // % of the kit's response
inline constexpr const char* steer_wheel = "steer_wheel";
inline constexpr const char* steer_tilt = "steer_tilt";
inline constexpr const char* camera_distance = "camera_distance"; // % of the level's distance
inline constexpr const char* shadows = "shadows";
inline constexpr const char* shadow_size = "shadow_size";   // texels a side
inline constexpr const char* render_scale = "render_scale"; // 50..100 %
inline constexpr const char* frame_cap = "frame_cap";       // frames a second, 0 for none
inline constexpr const char* left_handed = "left_handed";
inline constexpr const char* text_size = "text_size"; // 100 or 125 %

struct KeyInfo {
    const char* name;
    eng::SettingType type;
};

inline constexpr std::array<KeyInfo, 34> all = {{
    {Mode, eng::SettingType::String},           {Car_number, eng::SettingType::Int},
    {Bike_number, eng::SettingType::Int},       {Free_Time, eng::SettingType::String},
    {Level_Number, eng::SettingType::Int},      {Game_coins, eng::SettingType::Int},
    {level_coins, eng::SettingType::Int},       {car_one_level, eng::SettingType::Int},
    {car_two_level, eng::SettingType::Int},     {bike_one_level, eng::SettingType::Int},
    {bike_two_level, eng::SettingType::Int},    {Unlock_car, eng::SettingType::String},
    {Unlock_bike, eng::SettingType::String},    {next_mission, eng::SettingType::String},
    {video_unlock, eng::SettingType::String},   {rate_us, eng::SettingType::String},
    {TiltAdjustValue, eng::SettingType::Float}, {help_card_car, eng::SettingType::String},
    {help_card_bike, eng::SettingType::String}, {settings_saved, eng::SettingType::String},
    {music_volume, eng::SettingType::Int},      {effects_volume, eng::SettingType::Int},
    {music_mute, eng::SettingType::String},     {effects_mute, eng::SettingType::String},
    {steer_keyboard, eng::SettingType::Int},    {steer_wheel, eng::SettingType::Int},
    {steer_tilt, eng::SettingType::Int},        {camera_distance, eng::SettingType::Int},
    {shadows, eng::SettingType::String},        {shadow_size, eng::SettingType::Int},
    {render_scale, eng::SettingType::Int},      {frame_cap, eng::SettingType::Int},
    {left_handed, eng::SettingType::String},    {text_size, eng::SettingType::Int},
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
