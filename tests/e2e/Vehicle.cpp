/*
 * Holds the four vehicles as constants, with the rules that tell a test which coins, progress and
 * lock paths to expect after a level. The rules read the constants' fields, except that one of
 * them goes by the address of kCar2, so pass vehicles by pointer or reference rather than by copy.
 */
#include "Vehicle.h"

namespace e2e {

namespace {
// Car 2 and motorbike 1 pay these whatever the scene's reward table holds.
constexpr long long kFixedReward[6] = {1000, 2000, 3000, 4000, 0, 10000};
constexpr int kFlightLevel = 5;
} // namespace

const Vehicle kCar1{.name = "car 1",
                    .mode = "car",
                    .number = 1,
                    .progressKey = "car_one_level",
                    .paysLevelCoins = true,
                    .scene = "Game_Play",
                    .levelScreen = "Canvas/Level_select",
                    .selectOp = "Carselection_function"};
const Vehicle kCar2{.name = "car 2",
                    .mode = "car",
                    .number = 2,
                    .progressKey = "car_two_level",
                    .paysLevelCoins = false,
                    .scene = "Game_Play",
                    .levelScreen = "Canvas/Level_select",
                    .selectOp = "Carselection_function"};
const Vehicle kBike1{.name = "motorbike 1",
                     .mode = "bike",
                     .number = 1,
                     .progressKey = "bike_one_level",
                     .paysLevelCoins = false,
                     .scene = "Game_Play_Bike",
                     .levelScreen = "Canvas/Level_select_bike",
                     .selectOp = "Bikeselection_function"};
const Vehicle kBike2{.name = "motorbike 2",
                     .mode = "bike",
                     .number = 2,
                     .progressKey = "bike_two_level",
                     .paysLevelCoins = true,
                     .scene = "Game_Play_Bike",
                     .levelScreen = "Canvas/Level_select_bike",
                     .selectOp = "Bikeselection_function"};

// The range check comes before the table lookup, so level 0 or 7 gives 0 instead of reading
// outside the six entries. Level 3 gives 3000 for car 2, but whatever levelCoins holds for car 1.
long long Vehicle::reward(int level, long long levelCoins) const {
    if (level == kFlightLevel || level < 1 || level > 6)
        return 0;
    return paysLevelCoins ? levelCoins : kFixedReward[level - 1];
}

// Compares identity, not contents: a copy of kCar2 would answer false for level 6.
bool Vehicle::stepsAt(int level) const {
    return level >= 1 && (level <= 5 || (level == 6 && this == &kCar2));
}

// Index 0 on car 1 gives "Canvas/Level_select/Levels/LevelLock_0". The index is not range-checked.
std::string Vehicle::lock(int index) const {
    return std::string(levelScreen) + "/Levels/LevelLock_" + std::to_string(index);
}

} // namespace e2e
