// Vehicle: the four playable vehicles and what a completed level of each is worth: which
// progress key it steps, and the coins it pays (the gameplay scene's level reward for car 1 and
// motorbike 2, fixed amounts for car 2 and motorbike 1, nothing on level 5).
#pragma once

#include <string>

namespace e2e {

struct Vehicle {
    const char* name;        // for messages: "car 1"
    const char* mode;        // "car" or "bike", as "Mode" holds it
    int number;              // 1 or 2
    const char* progressKey; // "car_one_level" ...
    bool paysLevelCoins;     // pays "level_coins" rather than the fixed amounts
    const char* scene;       // the gameplay scene
    const char* levelScreen; // the menu's level selection of its class
    const char* selectOp;    // the showroom's operation: Carselection_function ...

    // Coins a completion of LEVEL credits, given the "level_coins" the scene stored.
    long long reward(int level, long long levelCoins) const;
    // Whether a timed completion of LEVEL can raise the progress key (level 6: car 2 only).
    bool stepsAt(int level) const;
    // The lock path of the level screen, index 0 covering level 1.
    std::string lock(int index) const;
};

extern const Vehicle kCar1, kCar2, kBike1, kBike2;

} // namespace e2e
