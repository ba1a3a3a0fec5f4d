/*
 * Checks over an in-memory store that a progress step needs a key to write to and that a coin
 * credit stops at the top of the int range.
 */
#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "game/parking/LevelRewards.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(LevelRewards, NoVehicleTakesNoStep) {
    eng::Log log;
    auto s = eng::Settings::inMemory(log);
    s->setString(keys::Free_Time, "time");
    s->setInt(keys::Level_Number, 3);
    EXPECT_FALSE(game::progressStep(*s, nullptr));
    EXPECT_TRUE(game::progressStep(*s, keys::bike_one_level));
    EXPECT_EQ(s->getInt(keys::bike_one_level), 1);
}

TEST(LevelRewards, TheBalanceHoldsAtTheTopOfTheRange) {
    eng::Log log;
    auto s = eng::Settings::inMemory(log);
    // The balance starts 500 below the limit, so adding 10000 would overflow a signed int; it has
    // to stop at the maximum instead.
    s->setInt(keys::Game_coins, std::numeric_limits<int>::max() - 500);
    game::creditCoins(*s, 10000);
    EXPECT_EQ(s->getInt(keys::Game_coins), std::numeric_limits<int>::max());
    s->setInt(keys::Game_coins, 30000);
    game::creditCoins(*s, 2000);
    EXPECT_EQ(s->getInt(keys::Game_coins), 32000);
}

} // namespace
