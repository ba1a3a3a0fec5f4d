// A gameplay scene started with no vehicle chosen takes vehicle 1 of its kind, and says so;
// a chosen vehicle and every other scene are left as they are.
#include "game/flow/DefaultVehicle.h"

#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(DefaultVehicle, OnlyAGameplaySceneWithoutAVehicleTakesVehicleOne) {
    struct Case {
        const char* scene;
        const char* key;
        std::optional<int> stored;
        int expected;
    };
    const Case cases[] = {
        {"Game_Play", keys::Car_number, std::nullopt, 1},
        {"Game_Play", keys::Car_number, 0, 1},
        {"Game_Play", keys::Car_number, 2, 2},
        {"Game_Play_Bike", keys::Bike_number, std::nullopt, 1},
        {"Game_Play_Bike", keys::Bike_number, 2, 2},
        {"MainMenu", keys::Car_number, std::nullopt, 0},
        {"MainMenu", keys::Bike_number, std::nullopt, 0},
        {"game_play", keys::Car_number, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.key);
        eng::Log log;
        log.setPrinting(false);
        auto store = eng::Settings::inMemory(log);
        if (c.stored)
            store->setInt(c.key, *c.stored);
        const bool chose = game::chooseDefaultVehicle(*store, log, c.scene);
        const bool expectChoice = c.expected == 1 && c.stored.value_or(0) == 0;
        EXPECT_EQ(chose, expectChoice);
        EXPECT_EQ(store->getInt(c.key), c.expected);
        EXPECT_EQ(log.count(eng::LogLevel::Info, std::string("no vehicle chosen for ") + c.scene +
                                                     ": taking " + c.key + "=1"),
                  expectChoice ? 1u : 0u);
        // The other kind's number is never touched.
        const char* other = c.key == keys::Car_number ? keys::Bike_number : keys::Car_number;
        EXPECT_EQ(store->getInt(other), 0);
    }
}

} // namespace
