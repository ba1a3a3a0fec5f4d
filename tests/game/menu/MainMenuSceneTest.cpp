/*
 * Loads the menu scene itself and checks its wiring against what the menu code needs, then plays
 * it by pressing its buttons. The data tests cover references, lock buttons that pass themselves,
 * the full set of operation and argument pairs, and no repeats within a panel. The play-throughs
 * rely on that, since press finds a button by just that pair, and follow a launch, a purchase and
 * a video through clicks, store and panels. load must succeed before the scene is asked for
 * anything, and the play-throughs first run past the one-second splash.
 */
#include "MenuSceneFixture.h"

#include "game/ads/AdsManager.h"
#include "game/menu/LeveL_Lock.h"
#include "game/menu/LevelSelectionBike.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

using namespace menutest;

namespace {

TEST_F(MenuScene, LoadsWithEveryFieldOfTheMenuSet) {
    ASSERT_TRUE(load()) << engine.log().entries().back().text;
    run(1.0f / 60.0f);
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 0u);
    game::MainMenu_Manger* m = manager();
    ASSERT_NE(m, nullptr);
    // A pointer list lets one loop cover the object references. The name check also catches a
    // field wired to the wrong panel, which a plain null check would pass.
    for (const auto* r : {&m->Mainmenu,
                          &m->Vehicle_Selection,
                          &m->Car_selection,
                          &m->Bikes_selection,
                          &m->modes,
                          &m->store,
                          &m->confrm_pop,
                          &m->Nocoins_Pop,
                          &m->car_buy,
                          &m->bike_buy,
                          &m->Game_Splsh,
                          &m->Level_select,
                          &m->VehicleSelection_cars,
                          &m->VehicleSelection_bikes,
                          &m->Car_car1,
                          &m->Car_car2,
                          &m->Bike_bike1,
                          &m->Bike_bike2,
                          &m->Exit,
                          &m->car_lock,
                          &m->bike_lock,
                          &m->car_price,
                          &m->bike_price,
                          &m->Loading,
                          &m->Level_select_bike}) {
        ASSERT_TRUE(*r) << r->field();
        EXPECT_EQ(std::string((*r)->name()), r->field()) << "objects are named as their fields";
    }
    // Asserted, not expected, so the loop below can't index past a short array.
    ASSERT_EQ(m->button_back.count(), 6);
    ASSERT_EQ(m->button_back2.count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m->button_back[i]->name(), "button_back_" + std::to_string(i));
        EXPECT_EQ(m->button_back2[i]->name(), "button_back2_" + std::to_string(i));
    }
    EXPECT_TRUE(m->Coins);
    EXPECT_TRUE(m->audio);
    auto* carLocks = find("Canvas/Level_select")->getComponent<game::LeveL_Lock>();
    auto* bikeLocks = find("Canvas/Level_select_bike")->getComponent<game::LevelSelectionBike>();
    ASSERT_TRUE(carLocks && bikeLocks);
    ASSERT_EQ(carLocks->LevelLock.count(), 6);
    ASSERT_EQ(bikeLocks->LevelLock.count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(carLocks->LevelLock[i]->name(), "LevelLock_" + std::to_string(i));
        // Each lock passes itself.
        auto* b = carLocks->LevelLock[i]->getComponent<eng::Button>();
        ASSERT_NE(b, nullptr);
        // LockClicked works on the lock it's given, so a button passing its neighbour would open
        // the wrong level. The target must be this screen's own component as well.
        EXPECT_EQ(std::get<eng::Ref<eng::GameObject>>(b->onClick.arg).get(),
                  carLocks->LevelLock[i].get());
        EXPECT_EQ(b->onClick.target.get(), carLocks);
        EXPECT_EQ(std::get<eng::Ref<eng::GameObject>>(
                      bikeLocks->LevelLock[i]->getComponent<eng::Button>()->onClick.arg)
                      .get(),
                  bikeLocks->LevelLock[i].get());
    }
    ASSERT_TRUE(game::AdsManager::instance(engine));
    EXPECT_EQ(game::AdsManager::instance(engine)->lumenAndroidKey.size(), 33u);
    EXPECT_FALSE(game::AdsManager::instance(engine)->rateUsLink.empty());
}

TEST_F(MenuScene, StartsWithTheSplashOverTheMainScreenAndEveryOtherPanelShut) {
    ASSERT_TRUE(load());
    run(1.0f / 60.0f);
    EXPECT_TRUE(active("Canvas/Game_Splsh"));
    EXPECT_TRUE(active("Canvas/Mainmenu"));
    for (const char* p :
         {"Vehicle_Selection", "Car_selection", "Bikes_selection", "modes", "store", "confrm_pop",
          "Nocoins_Pop", "Exit", "Loading", "Level_select", "Level_select_bike"})
        EXPECT_FALSE(active(std::string("Canvas/") + p)) << p;
    run(1.0f);
    EXPECT_FALSE(active("Canvas/Game_Splsh"));
    // A fresh store holds no coins, so the label reads 0.
    EXPECT_EQ(manager()->Coins->text, "0");
}

// Every button calls an operation the menu knows, with the names and numbers it compares.
TEST_F(MenuScene, ButtonsCarryExactlyTheNamesAndNumbersTheMenuCompares) {
    ASSERT_TRUE(load());
    std::set<std::pair<std::string, std::string>> seen;
    // LockClicked is left out because its argument is a scene object, checked lock by lock in the
    // first test.
    for (const auto& o : engine.scene().objects())
        if (auto* b = o->getComponent<eng::Button>(); b && b->onClick.bound())
            if (b->onClick.opName() != "LockClicked")
                seen.insert({b->onClick.opName(), b->onClick.argText()});
    // Equality works both ways: a misspelt argument in the scene shows up as one extra pair and
    // one lacking. Being a set, it doesn't tell how many buttons share a pair.
    const std::set<std::pair<std::string, std::string>> expected = {
        {"MenuPlay_function", "play"},
        {"MenuPlay_function", "more"},
        {"MenuPlay_function", "rateus"},
        {"MenuPlay_function", "exit"},
        {"MenuPlay_function", "yes"},
        {"MenuPlay_function", "no"},
        {"PrivacyPolicy", ""},
        {"VehicleSelection_function", "car"},
        {"VehicleSelection_function", "bike"},
        {"VehicleSelection_function", "store"},
        {"VehicleSelection_function", "back"},
        {"Right", ""},
        {"Left", ""},
        {"Carselection_function", "1"},
        {"Carselection_function", "2"},
        {"Carselection_function", "3"},
        {"Carselection_function", "4"},
        {"Bikeselection_function", "1"},
        {"Bikeselection_function", "2"},
        {"Bikeselection_function", "3"},
        {"Bikeselection_function", "4"},
        {"Buy_Coins", "buy"},
        {"Buy_Coins", "store"},
        {"Buy_Coins", "no"},
        {"Modes_Selection", "time"},
        {"Modes_Selection", "free"},
        {"Modes_Selection", "back"},
        {"Modes_Selection", "store"},
        {"LevelPlay_function", "1"},
        {"LevelPlay_function", "2"},
        {"LevelPlay_function", "3"},
        {"LevelPlay_function", "4"},
        {"LevelPlay_function", "5"},
        {"LevelPlay_function", "6"},
        {"Selectoin", ""},
        {"Back_toMode", ""},
        {"StorePlay_function", "5"},
        {"StorePlay_function", "1"},
        {"ShowLumen_vireo_RewardedVideo", ""},
        // the settings panel and the gear that opens it
        {"Open", ""},
        {"Close", ""},
        {"Calibrate", ""},
        {"Cycle", "shadow_size"},
        {"Cycle", "frame_cap"},
        {"Toggle", "music_mute"},
        {"Toggle", "effects_mute"},
        {"Toggle", "shadows"},
        {"Toggle", "left_handed"},
        {"Toggle", "text_size"},
    };
    EXPECT_EQ(seen, expected);
}

// Scripts press buttons by operation and argument, so no panel may hold two alike.
TEST_F(MenuScene, NoPanelHoldsTwoButtonsBoundAlike) {
    ASSERT_TRUE(load());
    // Maps each operation and argument to the panels already seen with it, so the same pair may
    // recur on different panels but not within one.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> panels;
    for (const auto& o : engine.scene().objects()) {
        auto* b = o->getComponent<eng::Button>();
        if (!b || !b->onClick.bound())
            continue;
        // Cuts the path at its second slash: Canvas/Level_select/Levels/LevelLock_0 gives
        // Canvas/Level_select. A path with fewer slashes is kept whole, as substr with npos takes
        // the rest.
        std::string panel = o->path().substr(0, o->path().find('/', o->path().find('/') + 1));
        auto& list = panels[{b->onClick.opName(), b->onClick.argText()}];
        EXPECT_EQ(std::count(list.begin(), list.end(), panel), 0)
            << panel << " has two " << b->onClick.opName() << " " << b->onClick.argText();
        list.push_back(panel);
    }
}

TEST_F(MenuScene, FromAFreshStoreTheTypicalRoadAsksForTheCarScene) {
    ASSERT_TRUE(load());
    run(1.2f);
    press("MenuPlay_function", "play");
    press("VehicleSelection_function", "car");
    press("Carselection_function", "1");
    press("Modes_Selection", "time");
    EXPECT_TRUE(active("Canvas/Level_select"));
    // Lock objects cover closed levels: an inactive LevelLock_0 means level 1 can be played, an
    // active LevelLock_1 that level 2 can't yet.
    EXPECT_FALSE(active("Canvas/Level_select/Levels/LevelLock_0"));
    EXPECT_TRUE(active("Canvas/Level_select/Levels/LevelLock_1"));
    press("LevelPlay_function", "1");
    EXPECT_TRUE(active("Canvas/Level_select/Levels/Level_1/button_back_0"));
    // Clicked directly so the launch is still pending when checked. In the last test, press has
    // already carried the change through when the active scene is read.
    auto play = boundButtons("Selectoin", "", true);
    ASSERT_EQ(play.size(), 1u);
    play[0]->click();
    EXPECT_TRUE(active("Canvas/Loading"));
    EXPECT_EQ(engine.scenes().pendingName(), "Game_Play");
    EXPECT_EQ(store().getString(keys::Mode), "car");
    EXPECT_EQ(store().getInt(keys::Car_number), 1);
    EXPECT_EQ(store().getString(keys::Free_Time), "time");
    EXPECT_EQ(store().getInt(keys::Level_Number), 1);
}

TEST_F(MenuScene, TheShowroomsShowTheLockMarkersOnlyOnALockedSecondVehicle) {
    ASSERT_TRUE(load());
    run(1.2f);
    press("MenuPlay_function", "play");
    // This Right turns the class showroom to bikes; the one after choosing bike turns the bike
    // showroom to its second vehicle.
    press("Right");
    press("VehicleSelection_function", "bike");
    press("Right");
    EXPECT_TRUE(active("Canvas/Bikes_selection/Bike_bike2"));
    EXPECT_TRUE(active("Canvas/Bikes_selection/bike_lock"));
    EXPECT_TRUE(active("Canvas/Bikes_selection/bike_price"));
    // Argument 4 is the buy button, which asks for confirmation first; 2 picks the second bike
    // once it has been bought.
    press("Bikeselection_function", "4");
    EXPECT_TRUE(active("Canvas/confrm_pop"));
    // With no coins the purchase ends in the no-coins popup, and no dismisses it before the second
    // try.
    press("Buy_Coins", "buy");
    EXPECT_TRUE(active("Canvas/Nocoins_Pop"));
    press("Buy_Coins", "no");
    // Exactly the price: 30000 coins buy the bike and leave 0, so an exact sum is enough.
    store().setInt(keys::Game_coins, 30000);
    press("Bikeselection_function", "4");
    press("Buy_Coins", "buy");
    EXPECT_EQ(store().getString(keys::Unlock_bike), "true");
    EXPECT_EQ(store().getInt(keys::Game_coins), 0);
    EXPECT_FALSE(active("Canvas/Bikes_selection/bike_buy"));
    press("Bikeselection_function", "2");
    EXPECT_TRUE(active("Canvas/modes"));
    EXPECT_EQ(store().getInt(keys::Bike_number), 2);
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 0u);
}

TEST_F(MenuScene, AVideoOpensATappedLockOfTheRealScene) {
    // With next_mission set, the menu opens straight on the level screen of the stored class,
    // which spares the walk through the earlier panels.
    store().setString(keys::next_mission, "true");
    store().setString(keys::Mode, "bike");
    store().setInt(keys::Bike_number, 1);
    ASSERT_TRUE(load());
    run(1.2f);
    ASSERT_TRUE(active("Canvas/Level_select_bike"));
    // The argument of a lock button reads as its object's name, so LevelLock_3 finds the lock over
    // level 4. Bike 1 has no progress stored, so without a video it would stay shut.
    auto lock = boundButtons("LockClicked", "LevelLock_3", true);
    ASSERT_EQ(lock.size(), 1u);
    lock[0]->click();
    run(3.0f);
    EXPECT_FALSE(active("Canvas/Level_select_bike/Levels/LevelLock_3"));
    EXPECT_EQ(store().getString(keys::video_unlock), "true");
    // Lock index 3 belongs to level button 4, and Mode is bike, so the launch ends in the bike
    // scene.
    press("LevelPlay_function", "4");
    press("Selectoin");
    EXPECT_EQ(engine.scenes().activeName(), "Game_Play_Bike");
}

} // namespace
