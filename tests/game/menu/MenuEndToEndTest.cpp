// The real menu scene in the real game, driven by input scripts the way a player taps.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace menutest;

namespace {

// locks() and the video tests append a lock index to this prefix, so index 4 becomes
// "Canvas/Level_select/Levels/LevelLock_4". It must end right before the digit.
const char* const kCarLocks = "Canvas/Level_select/Levels/LevelLock_";
const char* const kBikeLocks = "Canvas/Level_select_bike/Levels/LevelLock_";

// A script: the splash first, then each tap followed by a breath for its panel to change.
std::vector<std::string> taps(std::initializer_list<std::string> steps) {
    // The wait keeps the first tap from landing while the splash still covers the menu.
    std::vector<std::string> lines{"wait 1.2"};
    for (const std::string& s : steps) {
        // rfind with position 0 matches a prefix and nothing later in the text. "wait 3" and
        // "wait-until scene Game_Play timeout 5" pass through unchanged, while "Right" becomes
        // "click-bound Right".
        lines.push_back(s.rfind("wait", 0) == 0 || s == "dump" || s.rfind("wait-until", 0) == 0
                            ? s
                            : "click-bound " + s);
        // A pause follows taps and nothing else, so {"Right", "dump"} turns into wait 1.2,
        // click-bound Right, wait 0.2, dump, quit. A dump placed after a tap therefore sees the
        // panels 0.2 seconds later.
        if (s.rfind("wait", 0) != 0 && s != "dump")
            lines.push_back("wait 0.2");
    }
    // Callers leave "quit" out of their steps because it is added here; a script written without
    // taps() has to end with its own.
    lines.push_back("quit");
    return lines;
}

// Turns each "key=value" into two arguments: {"Mode=car"} gives "--set", "Mode=car". The result is
// a plain argument list, so tests can append other options to it.
std::vector<std::string> sets(std::initializer_list<std::string> pairs) {
    std::vector<std::string> out;
    for (const std::string& p : pairs) {
        out.push_back("--set");
        out.push_back(p);
    }
    return out;
}

// Element i tells whether the lock object of level i is showing, so true means shut. The result
// has six elements in index order, to be compared with a whole expected vector.
std::vector<bool> locks(const GameRun& run, const char* prefix) {
    std::vector<bool> out;
    for (int i = 0; i < 6; ++i)
        out.push_back(run.active(prefix + std::to_string(i)));
    return out;
}

// Walks from the main menu through class, vehicle, mode and level to the play button, then checks
// both the scene asked for and the choices left in the store. No --set is passed, so the stored
// values must come from the taps.
TEST(MenuEndToEnd, FromAFreshStoreTheTypicalRoadAsksForTheCarSceneWithTheChoices) {
    GameRun run = GameRun::play(
        taps({"MenuPlay_function play", "VehicleSelection_function car", "Carselection_function 1",
              "Modes_Selection time", "LevelPlay_function 1", "Selectoin",
              "wait-until scene Game_Play timeout 5"}));
    // Stops before the dump's fields are read if the run produced none; the run's output then
    // explains why.
    ASSERT_FALSE(run.dump.is_null()) << run.output;
    EXPECT_EQ(run.dump["scene"], "Game_Play") << run.output;
    EXPECT_EQ(run.str("Mode"), "car");
    EXPECT_EQ(run.integer("Car_number"), 1);
    EXPECT_EQ(run.str("Free_Time"), "time");
    EXPECT_EQ(run.integer("Level_Number"), 1);
}

// One start of the game on a store that says a mission was just played, with the level screen and
// locks it must lead to.
struct ResumeCase {
    const char* name;
    std::vector<std::string> args;
    const char* screen;
    const char* lockPrefix;
    // Expected locks in level order, true for shut, as locks() returns them.
    std::vector<bool> locks;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuEndToEndResume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(MenuEndToEndResume, OpensTheLevelScreenOfTheClassPlayedLast) {
    const ResumeCase& c = GetParam();
    // No button is tapped: the stored values alone must open the level screen. The 0.3 seconds are
    // far shorter than the splash wait in taps(), so the splash has to be skipped here, not waited
    // out.
    GameRun run = GameRun::play({"wait 0.3", "quit"}, c.args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.active(c.screen));
    EXPECT_FALSE(run.active("Canvas/Mainmenu"));
    EXPECT_FALSE(run.active("Canvas/Game_Splsh"));
    // The case passes next_mission=true, so reading "false" shows that the request was used up by
    // this start and will not repeat on the next one.
    EXPECT_EQ(run.str("next_mission"), "false");
    EXPECT_EQ(run.str("video_unlock"), "false");
    EXPECT_EQ(locks(run, c.lockPrefix), c.locks);
}

// Progress is the highest open index: car_two_level=2 opens locks 0, 1 and 2 and leaves 3 to 5
// shut. Progress 7 lies beyond the last index, 5, so every bike lock is open. The lambda's names
// become part of the test names, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Classes, MenuEndToEndResume,
                         ::testing::Values(ResumeCase{"CarTwoAtProgressTwo",
                                                      sets({"next_mission=true", "Mode=car",
                                                            "Car_number=2", "car_two_level=2"}),
                                                      "Canvas/Level_select",
                                                      kCarLocks,
                                                      {false, false, false, true, true, true}},
                                           ResumeCase{"BikeOneAtProgressSeven",
                                                      sets({"next_mission=true", "Mode=bike",
                                                            "Bike_number=1", "bike_one_level=7"}),
                                                      "Canvas/Level_select_bike",
                                                      kBikeLocks,
                                                      {false, false, false, false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both car values start above 5, the last lock index, and must come back as 5. The bike values 6
// and 9 are above it too and must stay as they were.
TEST(MenuEndToEnd, StartClampsTheCarProgressOnly) {
    GameRun run = GameRun::play(
        {"wait 0.1", "quit"},
        sets({"car_one_level=7", "car_two_level=6", "bike_one_level=6", "bike_two_level=9"}));
    EXPECT_EQ(run.integer("car_one_level"), 5);
    EXPECT_EQ(run.integer("car_two_level"), 5);
    EXPECT_EQ(run.integer("bike_one_level"), 6);
    EXPECT_EQ(run.integer("bike_two_level"), 9);
    EXPECT_TRUE(run.active("Canvas/Mainmenu"));
}

// The first Right turns the class selection to its bike page, where the bike button is; the second
// one turns the bike showroom to its second vehicle. The car run needs just one, since the class
// selection opens on cars.
TEST(MenuEndToEnd, BrowsingShowsTheMarkersOnlyOnALockedSecondVehicle) {
    GameRun locked = GameRun::play(
        taps({"MenuPlay_function play", "Right", "VehicleSelection_function bike", "Right"}));
    EXPECT_TRUE(locked.active("Canvas/Bikes_selection/Bike_bike2")) << locked.output;
    EXPECT_FALSE(locked.active("Canvas/Bikes_selection/Bike_bike1"));
    for (const char* m : {"bike_buy", "bike_lock", "bike_price"})
        EXPECT_TRUE(locked.active(std::string("Canvas/Bikes_selection/") + m)) << m;

    // Unlock_car=true is the difference that matters here: the second car is on screen, yet its
    // buy, lock and price markers must be hidden.
    GameRun open =
        GameRun::play(taps({"MenuPlay_function play", "VehicleSelection_function car", "Right"}),
                      sets({"Unlock_car=true"}));
    EXPECT_TRUE(open.active("Canvas/Car_selection/Car_car2"));
    for (const char* m : {"car_buy", "car_lock", "car_price"})
        EXPECT_FALSE(open.active(std::string("Canvas/Car_selection/") + m)) << m;
}

// A starting balance and whether it is enough for the second car.
struct BuyCase {
    const char* name;
    int coins;
    bool bought;
};

void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuEndToEndBuy : public ::testing::TestWithParam<BuyCase> {};

// Button 4 raises the confirmation and "buy" answers it, so the purchase goes through the same two
// steps a player takes.
TEST_P(MenuEndToEndBuy, TheSecondCarCostsThirtyThousand) {
    const BuyCase& c = GetParam();
    GameRun run = GameRun::play(taps({"MenuPlay_function play", "VehicleSelection_function car",
                                      "Right", "Carselection_function 4", "Buy_Coins buy", "dump"}),
                                sets({"Game_coins=" + std::to_string(c.coins)}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // After a refused purchase the key still reads as empty, not as "false".
    EXPECT_EQ(run.str("Unlock_car"), c.bought ? "true" : "");
    // 30000 coins end at 0, while 29999 stay 29999: a refused purchase must not take a part
    // payment.
    EXPECT_EQ(run.integer("Game_coins"), c.bought ? c.coins - 30000 : c.coins);
    EXPECT_EQ(run.active("Canvas/Nocoins_Pop"), !c.bought);
    // The confirmation closes whatever the outcome; the no-coins popup replaces it when the
    // balance is short.
    EXPECT_FALSE(run.active("Canvas/confrm_pop"));
    EXPECT_EQ(run.active("Canvas/Car_selection/car_buy"), !c.bought);
    EXPECT_EQ(run.active("Canvas/CoinBadge/Coins"), true);
}

// The two balances sit on either side of the price, so a comparison that demanded more than 30000
// would fail the second case.
INSTANTIATE_TEST_SUITE_P(Balances, MenuEndToEndBuy,
                         ::testing::Values(BuyCase{"OneShort", 29999, false},
                                           BuyCase{"Exactly", 30000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Car_number starts at 1, so the final 2 can only come from pressing button 2 after the purchase.
// The purchase alone is not enough to choose the car.
TEST(MenuEndToEnd, ABoughtCarCanBeChosen) {
    GameRun run =
        GameRun::play(taps({"MenuPlay_function play", "VehicleSelection_function car", "Right",
                            "Carselection_function 4", "Buy_Coins buy", "Carselection_function 2"}),
                      sets({"Game_coins=30000", "Car_number=1"}));
    EXPECT_TRUE(run.active("Canvas/modes")) << run.output;
    EXPECT_EQ(run.integer("Car_number"), 2);
    EXPECT_EQ(run.integer("Game_coins"), 0);
}

// One way a video can end: the result handed to the game, whether the lock opens, and the log
// entry expected for it.
struct VideoCase {
    const char* name;
    const char* result;
    bool unlocked;
    const char* level;
    const char* line;
};

void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuEndToEndVideo : public ::testing::TestWithParam<VideoCase> {};

// Only the car screen has ever been opened in this run; the bike screen is skipped quietly.
TEST_P(MenuEndToEndVideo, ATappedLockOpensOnlyForAWatchedVideo) {
    const VideoCase& c = GetParam();
    std::vector<std::string> args = sets({"next_mission=true", "Mode=car", "Car_number=1"});
    args.insert(args.end(), {"--video-result", c.result});
    // The three seconds let the video end and its result reach the lock before the run quits.
    GameRun run = GameRun::play(taps({"LockClicked LevelLock_4", "wait 3"}), args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Exactly one entry: a result reported twice would fail here.
    EXPECT_EQ(run.logged(c.level, c.line), 1u) << run.output;
    EXPECT_EQ(run.active(std::string(kCarLocks) + "4"), !c.unlocked);
    EXPECT_EQ(run.str("video_unlock"), c.unlocked ? "true" : "false");
    // No car_one_level is set, so progress 0 opens lock 0 alone. Lock 4 joins it after a finished
    // video, and its neighbours must stay shut.
    EXPECT_EQ(locks(run, kCarLocks),
              (std::vector<bool>{false, true, true, true, !c.unlocked, true}));
    // Errors are allowed only when they are the failed video's own message, so a complaint about
    // the unopened bike screen would fail the test.
    for (const auto& e : run.dump["log"]) {
        if (e["level"] == "error") {
            EXPECT_EQ(e["text"], "Video failed to show");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Results, MenuEndToEndVideo,
    ::testing::Values(VideoCase{"Finished", "finished", true, "info",
                                "Video completed - Offer a reward to the player"},
                      VideoCase{"Skipped", "skipped", false, "warning",
                                "Video was skipped - Do NOT reward the player"},
                      VideoCase{"Failed", "failed", false, "error", "Video failed to show"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tap on a lock with no video to show must say so for a moment, and open nothing.
TEST(MenuEndToEnd, ALockTappedWithNoVideoSaysSoAndStaysShut) {
    // The ad supply to simulate, the class to resume, that class's lock prefix, and whether the
    // toast is due.
    struct Case {
        const char* ads;
        const char* mode;
        const char* locks;
        bool toast;
    };
    // "ready" is the control: a video does exist, so no toast may appear, and the lock stays shut
    // because that video is skipped.
    for (const Case& c :
         {Case{"empty", "car", kCarLocks, true}, Case{"failing", "bike", kBikeLocks, true},
          Case{"ready", "car", kCarLocks, false}}) {
        SCOPED_TRACE(std::string(c.ads) + " " + c.mode);
        // Both vehicle numbers are set so that the same arguments serve the car and the bike case.
        std::vector<std::string> args = sets(
            {"next_mission=true", std::string("Mode=") + c.mode, "Car_number=1", "Bike_number=1"});
        args.insert(args.end(), {"--ads", c.ads, "--video-result", "skipped"});
        // The dump falls 0.2 seconds after the tap, while the toast should still be up; the state
        // at the end is read three seconds later.
        GameRun run = GameRun::play(taps({"LockClicked LevelLock_4", "dump", "wait 3"}), args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Guards the scriptDumps[0] below, which needs the script's dump to have arrived.
        ASSERT_EQ(run.scriptDumps.size(), 1u);
        EXPECT_EQ(run.active("Canvas/NoVideo_toast", run.scriptDumps[0]), c.toast);
        EXPECT_FALSE(run.active("Canvas/NoVideo_toast")) << "the toast goes by itself";
        EXPECT_TRUE(run.active(std::string(c.locks) + "4"));
        EXPECT_EQ(run.str("video_unlock"), "false");
    }
}

// Lock 2 is opened by a video, then the level screen is left and entered again. The script's dump
// holds the first visit and the final state the second, so the same lock must read open in one and
// shut in the other.
TEST(MenuEndToEnd, AnUnlockLastsForOneVisitOfTheScreen) {
    GameRun run = GameRun::play(
        taps({"LockClicked LevelLock_2", "wait 3", "dump", "Back_toMode", "Modes_Selection time"}),
        sets({"next_mission=true", "Mode=car", "Car_number=1"}));
    ASSERT_EQ(run.scriptDumps.size(), 1u);
    EXPECT_FALSE(run.active(std::string(kCarLocks) + "2", run.scriptDumps[0]));
    EXPECT_TRUE(run.active(std::string(kCarLocks) + "2"));
    EXPECT_EQ(run.str("video_unlock"), "false");
}

// Button 5 must close the store and show the main menu, which the dump in mid-script captures. The
// second trip uses button 1, which leads to the car levels although no class was picked.
TEST(MenuEndToEnd, TheStorePanelLeadsHomeWithFiveAndToTheCarLevelsOtherwise) {
    GameRun run = GameRun::play(
        taps({"MenuPlay_function play", "VehicleSelection_function store", "StorePlay_function 5",
              "dump", "MenuPlay_function play", "VehicleSelection_function store",
              "StorePlay_function 1", "Selectoin"}));
    ASSERT_EQ(run.scriptDumps.size(), 1u);
    EXPECT_TRUE(run.active("Canvas/Mainmenu", run.scriptDumps[0]));
    EXPECT_FALSE(run.active("Canvas/store", run.scriptDumps[0]));
    EXPECT_TRUE(run.active("Canvas/Level_select"));
    EXPECT_EQ(run.str("Mode"), "store");
    // No class chosen: play neither loads nor strands the player on the loading panel.
    EXPECT_FALSE(run.active("Canvas/Loading"));
    EXPECT_EQ(run.dump["scene"], "MainMenu");
    // All six are shut, lock 0 included, unlike a car run at progress 0: with Mode at "store" no
    // vehicle's progress applies.
    EXPECT_EQ(locks(run, kCarLocks), std::vector<bool>(6, true));
}

} // namespace
