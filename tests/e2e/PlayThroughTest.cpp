// The whole game from a fresh store, the way a player goes through it: every level of every
// vehicle started from the menu by taps, driven (or flown) to the end by the autopilot in timed
// play, and left through the next-level button. Each level is one launch of the game on the same
// store, so what one level leaves behind is exactly what the next launch finds. After each level
// the store and the screens are checked against the game's rules: the coins credited, the
// progress step, the rating prompt, the freeze behind the end panel and the menu reopening at
// the level selection with one more level open.
#include "GameSession.h"
#include "Script.h"
#include "Vehicle.h"

#include <gtest/gtest.h>

#include <iostream>

namespace e2e {
namespace {

// The longest countdown is under five minutes; a level not complete by then has failed.
constexpr double kLevelTimeout = 320.0;
constexpr double kRealLimit = 600.0;
constexpr long long kUnlockPrice = 30000;
const char* const kProgressKeys[] = {"car_one_level", "car_two_level", "bike_one_level",
                                     "bike_two_level"};

struct Step {
    const Vehicle* vehicle;
    int level;
    bool buy = false;          // unlock the vehicle in the showroom on the way
    bool replay = false;       // play the level once more from its complete panel
    const char* rating = "no"; // the answer to the rating prompt, where it comes up
};

bool promptsRating(int level) {
    return level == 2 || level == 5;
}

Script levelScript(const Step& s, bool ratingExpected) {
    const Vehicle& v = *s.vehicle;
    Script sc;
    sc.toModes(v, s.buy).timedLevel(s.level).waitScene(v.scene, 20).dump("started");
    sc.autopilot(true);
    sc.waitActive("Complete_panel", kLevelTimeout).dump("complete").wait(1.2).dump("frozen");
    if (ratingExpected)
        sc.click("Rate_us", s.rating);
    if (s.replay) {
        sc.click("RePlay_function").waitInactive("Complete_panel", 10).autopilot(true);
        sc.waitActive("Complete_panel", kLevelTimeout).dump("replayed").wait(1.2);
    }
    sc.click("NextLevel_function").waitScene("MainMenu", 20).wait(0.5).dump("menu");
    return sc.quit();
}

// Checks one completion against the store before it; returns the progress it expects.
long long checkCompletion(const Step& s, const Dump& before, const Dump& done,
                          long long coinsBefore, const char* what) {
    const Vehicle& v = *s.vehicle;
    SCOPED_TRACE(std::string(v.name) + " level " + std::to_string(s.level) + ", " + what);
    EXPECT_EQ(done.scene(), v.scene);
    EXPECT_TRUE(done.active("Complete_panel"));
    EXPECT_FALSE(done.active("Fail_panel")) << "the level also failed";
    EXPECT_EQ(done.str("Mode"), v.mode);
    EXPECT_EQ(done.integer(std::string(v.mode) == "car" ? "Car_number" : "Bike_number"), v.number);
    EXPECT_EQ(done.str("Free_Time"), "time");
    EXPECT_EQ(done.integer("Level_Number"), s.level);

    const long long levelCoins = done.integer("level_coins");
    if (v.paysLevelCoins && s.level != 5) {
        EXPECT_GT(levelCoins, 0) << "the scene's reward for this level";
    }
    EXPECT_EQ(done.integer("Game_coins"), coinsBefore + v.reward(s.level, levelCoins))
        << "coins before: " << coinsBefore << ", level_coins: " << levelCoins;

    const long long p = before.integer(v.progressKey);
    const long long expected = v.stepsAt(s.level) && s.level > p ? p + 1 : p;
    EXPECT_EQ(done.integer(v.progressKey), expected) << v.progressKey;
    for (const char* key : kProgressKeys) {
        if (std::string(key) != v.progressKey) {
            EXPECT_EQ(done.integer(key), before.integer(key)) << key << " is another vehicle's";
        }
    }
    return expected;
}

// Plays one step; returns the store it left (the exit dump), or an empty dump on failure.
Dump play(GameSession& game, const Step& s, const Dump& before) {
    const Vehicle& v = *s.vehicle;
    SCOPED_TRACE(std::string(v.name) + " level " + std::to_string(s.level));
    const bool rating = promptsRating(s.level) && before.str("rate_us") != "true";
    const RunResult run = game.play(levelScript(s, rating).text(), {}, kRealLimit);
    const Dump complete = run.dump("complete"), frozen = run.dump("frozen"),
               menu = run.dump("menu");
    EXPECT_EQ(run.exitCode, 0) << run.report();
    EXPECT_TRUE(complete.ok()) << "the level was never completed";
    if (run.exitCode != 0 || !complete.ok())
        return {};

    long long coins = before.integer("Game_coins");
    if (s.buy) {
        coins -= kUnlockPrice;
        EXPECT_EQ(complete.str(std::string(v.mode) == "car" ? "Unlock_car" : "Unlock_bike"),
                  "true");
    }
    long long progress = checkCompletion(s, before, complete, coins, "complete panel");
    coins = complete.integer("Game_coins");

    EXPECT_EQ(frozen.timeScale(), 0.0) << "the game freezes one second after the end";
    EXPECT_TRUE(frozen.active("Com_text"));
    EXPECT_EQ(frozen.active("rate_pop"), rating) << "the rating prompt";
    if (s.replay) {
        const Dump replayed = run.dump("replayed");
        progress = checkCompletion(s, complete, replayed, coins, "replayed");
        coins = replayed.integer("Game_coins");
    }

    // Timed play goes back to the menu, which opens at this class's level selection.
    EXPECT_EQ(menu.scene(), "MainMenu");
    EXPECT_TRUE(menu.active(v.levelScreen)) << "the menu resumes at the level selection";
    EXPECT_FALSE(menu.active("Canvas/Mainmenu"));
    EXPECT_EQ(menu.str("next_mission"), "false") << "read and cleared by the menu";
    EXPECT_EQ(menu.integer("Level_Number"), s.level);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(menu.active(v.lock(i)), i > progress) << v.lock(i) << " at progress " << progress;
    if (std::string(s.rating) == "yes" && rating) {
        EXPECT_EQ(menu.str("rate_us"), "true");
    }

    std::cout << "[ play     ] " << v.name << " level " << s.level << (s.buy ? " (bought)" : "")
              << ": complete after " << complete.gameTime() - run.dump("started").gameTime()
              << " s of play, coins " << coins << ", " << v.progressKey << " "
              << run.exit.integer(v.progressKey) << " (" << run.realSeconds << " s real)"
              << std::endl;
    return run.exit;
}

std::vector<Step> wholeGame() {
    std::vector<Step> steps;
    for (const Vehicle* v : {&kCar1, &kCar2, &kBike1, &kBike2})
        for (int level = 1; level <= 6; ++level) {
            Step s{v, level};
            s.buy = v->number == 2 && level == 1;
            // Car 1's levels pay less than the second car costs: level 6 once more makes it.
            s.replay = v == &kCar1 && level == 6;
            // The last prompt of the game is accepted; it must then never come back.
            if (v == &kBike2 && level == 5)
                s.rating = "yes";
            steps.push_back(s);
        }
    return steps;
}

TEST(PlayThrough, EveryLevelOfEveryVehicleFromAFreshStore) {
    GameSession game;
    Dump store; // a fresh install: every key absent
    for (const Step& s : wholeGame()) {
        if (s.buy) {
            ASSERT_GE(store.integer("Game_coins"), kUnlockPrice)
                << "not enough coins to buy " << s.vehicle->name;
        }
        Dump after = play(game, s, store);
        ASSERT_TRUE(after.ok()) << s.vehicle->name << " level " << s.level << " did not finish";
        ASSERT_FALSE(HasFailure()) << "stopped after " << s.vehicle->name << " level " << s.level;
        if (s.vehicle == &kCar2 && s.level == 6) {
            EXPECT_EQ(after.integer("car_two_level"), 5) << "6 is brought back at menu start";
        }
        store = after;
    }
    for (const char* key : kProgressKeys)
        EXPECT_EQ(store.integer(key), 5) << key;
    EXPECT_EQ(store.str("Unlock_car"), "true");
    EXPECT_EQ(store.str("Unlock_bike"), "true");
    EXPECT_EQ(store.str("rate_us"), "true");
}

} // namespace
} // namespace e2e
