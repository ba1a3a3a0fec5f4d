/*
 * Drives the menu controller directly through its button operations and checks which panels show,
 * what lands in the store and which scene loads. Choices travel through the store: picking a class
 * writes Mode, a vehicle its number, a play mode Free_Time and a level Level_Number; the final
 * launch reads Mode to choose between the car and bike scenes. A launch is a request that the next
 * engine frame carries out, so tests step a frame before asking for the active scene. The second
 * fixture loads the menu without an ads manager to show what still works.
 */
#include "MenuFixture.h"

#include "engine/platform/Platform.h"
#include "game/state/Prefs.h"

using namespace menutest;
using eng::LogLevel;

namespace {

struct MainMenuNavigation : MenuTest {
    void SetUp() override {
        MenuTest::SetUp();
        loadMenu();
        run(kFrame);
    }
    bool active(const game::MainMenu_Manger::Object& o) { return o->activeInHierarchy(); }
    // Applies the requested scene change now; the scene that is up afterwards.
    std::string sceneAfterFrame() {
        engine.frame(kFrame);
        return engine.scenes().activeName();
    }
};

TEST_F(MainMenuNavigation, APlainStartShowsTheSplashForOneSecondOverTheMainScreen) {
    EXPECT_TRUE(active(mm().Game_Splsh));
    EXPECT_TRUE(active(mm().Mainmenu));
    // With the frame from SetUp, 0.95 seconds stays short of the one-second splash and the last
    // 0.05 carries it over.
    run(0.95f);
    EXPECT_TRUE(active(mm().Game_Splsh));
    run(0.05f);
    EXPECT_FALSE(active(mm().Game_Splsh));
    EXPECT_TRUE(active(mm().Mainmenu));
    EXPECT_FALSE(active(mm().Vehicle_Selection));
}

// Walks the whole path in a player's order, because the level screen sets its locks from the class
// and car stored by the steps before. With no progress stored, just lock 0 opens.
TEST_F(MainMenuNavigation, FromAFreshStoreTheTypicalRoadLaunchesCarOneLevelOneInTimedPlay) {
    mm().MenuPlay_function("play");
    mm().VehicleSelection_function("car");
    EXPECT_TRUE(active(mm().Car_selection));
    mm().Carselection_function(1);
    EXPECT_TRUE(active(mm().modes));
    mm().Modes_Selection("time");
    EXPECT_TRUE(active(mm().Level_select));
    EXPECT_EQ(carLocksActive(), (std::vector<bool>{false, true, true, true, true, true}));
    mm().LevelPlay_function(1);
    mm().Selectoin();
    EXPECT_TRUE(active(mm().Loading));
    EXPECT_EQ(sceneAfterFrame(), "Game_Play");
    EXPECT_EQ(store().getString(keys::Mode), "car");
    EXPECT_EQ(store().getInt(keys::Car_number), 1);
    EXPECT_EQ(store().getString(keys::Free_Time), "time");
    EXPECT_EQ(store().getInt(keys::Level_Number), 1);
    EXPECT_EQ(store().getString(keys::video_unlock), "false");
    EXPECT_EQ(errors(), 0u);
}

TEST_F(MainMenuNavigation, LevelButtonFourMarksOnlyItsEntriesAndPlayLoadsTheClassScene) {
    store().setString(keys::Mode, "bike");
    // Level 2 is pressed first so that the second press must also clear its marks. Level numbers
    // start at 1 and the arrays at 0, so level 4 marks index 3 in both.
    mm().LevelPlay_function(2);
    mm().LevelPlay_function(4);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(mm().button_back[i]->activeSelf(), i == 3) << i;
        EXPECT_EQ(mm().button_back2[i]->activeSelf(), i == 3) << i;
    }
    EXPECT_EQ(store().getInt(keys::Level_Number), 4);
    mm().Selectoin();
    EXPECT_EQ(sceneAfterFrame(), "Game_Play_Bike");
}

TEST_F(MainMenuNavigation, ALevelNumberWithoutAButtonIsLoggedAndStoresNothing) {
    store().setInt(keys::Level_Number, 2);
    // Level 7 has no entry in button_back. guarded turns that failure into an error entry, and the
    // stored level stays 2 because the failure comes before the write.
    engine.guarded(mm(), "LevelPlay_function", [&] { mm().LevelPlay_function(7); });
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(engine.log().contains("button_back"));
    EXPECT_EQ(store().getInt(keys::Level_Number), 2);
}

TEST_F(MainMenuNavigation, FreePlayStartsLevelOneOfTheClassScene) {
    store().setString(keys::Mode, "car");
    // Starts at 5 so the reset to level 1 is visible; free play skips the level screen, so the
    // player gets no chance to replace an old choice.
    store().setInt(keys::Level_Number, 5);
    mm().Modes_Selection("free");
    EXPECT_EQ(store().getString(keys::Free_Time), "free");
    EXPECT_EQ(store().getInt(keys::Level_Number), 1);
    EXPECT_TRUE(active(mm().Loading));
    EXPECT_EQ(sceneAfterFrame(), "Game_Play");
}

TEST_F(MainMenuNavigation, TimedPlayOpensTheLevelScreenOfTheClassOnly) {
    struct Case {
        const char* mode;
        bool carScreen, bikeScreen, modesStay;
    };
    for (const Case& c : {Case{"car", true, false, false}, Case{"bike", false, true, false},
                          Case{"store", false, false, true}}) {
        // Each round puts the panels back by hand, since the round before may have shut modes and
        // opened a level screen.
        mm().modes->setActive(true);
        mm().Level_select->setActive(false);
        mm().Level_select_bike->setActive(false);
        store().setString(keys::Mode, c.mode);
        store().setInt(keys::Level_Number, 3);
        mm().Modes_Selection("time");
        EXPECT_EQ(store().getString(keys::Free_Time), "time");
        EXPECT_EQ(active(mm().Level_select), c.carScreen) << c.mode;
        EXPECT_EQ(active(mm().Level_select_bike), c.bikeScreen) << c.mode;
        EXPECT_EQ(active(mm().modes), c.modesStay) << c.mode;
        // Level_Number goes back to 1 just when a level screen opens; with store as the mode it
        // keeps the 3.
        EXPECT_EQ(store().getInt(keys::Level_Number), c.modesStay ? 3 : 1) << c.mode;
    }
}

// The store panel can lead to the car level screen with no class chosen; a launch from there
// must not strand the player on the loading panel.
TEST_F(MainMenuNavigation, WithoutAClassALaunchNeitherLoadsNorShowsTheLoadingPanel) {
    mm().MenuPlay_function("play");
    mm().VehicleSelection_function("store");
    EXPECT_EQ(store().getString(keys::Mode), "store");
    mm().StorePlay_function(1);
    ASSERT_TRUE(active(mm().Level_select));
    // Mode still holds store, which names neither class, so both launches leave the loading panel
    // shut and no scene pending.
    mm().Selectoin();
    mm().Modes_Selection("free");
    EXPECT_FALSE(active(mm().Loading));
    EXPECT_FALSE(engine.scenes().hasPending());
    EXPECT_EQ(store().getInt(keys::Level_Number), 1) << "free play still starts from level 1";
    EXPECT_EQ(sceneAfterFrame(), "MainMenu");
    mm().Back_toMode();
    EXPECT_TRUE(active(mm().modes));
}

TEST_F(MainMenuNavigation, ClassSelectionBackResetsBothShowroomsAndStoresTheName) {
    mm().MenuPlay_function("play");
    // Right turns the class showroom from cars to bikes. Together with the swapped second vehicles
    // it leaves three displays away from their first entry, for back to reset.
    mm().Right();
    mm().Car_car2->setActive(true);
    mm().Car_car1->setActive(false);
    mm().Bike_bike2->setActive(true);
    mm().Bike_bike1->setActive(false);
    mm().VehicleSelection_function("back");
    EXPECT_EQ(store().getString(keys::Mode), "back");
    EXPECT_TRUE(active(mm().Mainmenu));
    EXPECT_FALSE(active(mm().Vehicle_Selection));
    EXPECT_TRUE(mm().Car_car1->activeSelf());
    EXPECT_FALSE(mm().Car_car2->activeSelf());
    EXPECT_TRUE(mm().Bike_bike1->activeSelf());
    EXPECT_FALSE(mm().Bike_bike2->activeSelf());
    EXPECT_TRUE(mm().VehicleSelection_cars->activeSelf());
    EXPECT_FALSE(mm().VehicleSelection_bikes->activeSelf());
}

TEST_F(MainMenuNavigation, TheClassStoreButtonShutsBothLevelScreens) {
    mm().Level_select->setActive(true);
    mm().Level_select_bike->setActive(true);
    mm().Vehicle_Selection->setActive(true);
    mm().VehicleSelection_function("store");
    EXPECT_TRUE(active(mm().store));
    EXPECT_FALSE(active(mm().Vehicle_Selection));
    EXPECT_FALSE(active(mm().Level_select));
    EXPECT_FALSE(active(mm().Level_select_bike));
}

TEST_F(MainMenuNavigation, ModeScreenBackAndStore) {
    mm().modes->setActive(true);
    mm().Car_car2->setActive(true);
    mm().Modes_Selection("back");
    EXPECT_EQ(store().getString(keys::Free_Time), "back");
    EXPECT_TRUE(active(mm().Vehicle_Selection));
    EXPECT_FALSE(mm().Car_car2->activeSelf());
    mm().modes->setActive(true);
    mm().Modes_Selection("store");
    EXPECT_TRUE(active(mm().store));
    EXPECT_FALSE(active(mm().modes));
}

TEST_F(MainMenuNavigation, StoreExitFiveLeadsHomeAndAnyOtherToTheCarLevelScreen) {
    // The scene's own buttons send 5 and 1; 0 and 6 show that the branch is 5 against everything
    // else, with no range check.
    for (int number : {5, 1, 0, 6}) {
        mm().Mainmenu->setActive(false);
        mm().Level_select->setActive(false);
        mm().store->setActive(true);
        mm().StorePlay_function(number);
        EXPECT_EQ(active(mm().Mainmenu), number == 5) << number;
        EXPECT_EQ(active(mm().Level_select), number != 5) << number;
        EXPECT_FALSE(active(mm().store));
    }
}

TEST_F(MainMenuNavigation, BackToModeLeavesEitherLevelScreen) {
    mm().Level_select_bike->setActive(true);
    mm().Bike_bike2->setActive(true);
    mm().Back_toMode();
    EXPECT_TRUE(active(mm().modes));
    EXPECT_FALSE(active(mm().Level_select_bike));
    EXPECT_FALSE(active(mm().Level_select));
    EXPECT_FALSE(mm().Bike_bike2->activeSelf());
}

TEST_F(MainMenuNavigation, ExitAsksForAVideoThenTheQuestionAnswersIt) {
    run(1.0f); // the video network has an ad ready
    mm().MenuPlay_function("exit");
    EXPECT_TRUE(nets->screen().showing());
    EXPECT_EQ(nets->video().shows("video"), 1);
    EXPECT_TRUE(active(mm().Exit));
    EXPECT_FALSE(active(mm().Mainmenu));
    mm().MenuPlay_function("no");
    EXPECT_TRUE(active(mm().Mainmenu));
    EXPECT_FALSE(active(mm().Exit));
    EXPECT_FALSE(engine.quitRequested());
    // yes is honoured even from the main screen, after no has closed the question.
    mm().MenuPlay_function("yes");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MainMenuNavigation, UnknownNamesChangeNothing) {
    // Seeded so that the overwrite by an unknown mode name shows. Play with a capital matches no
    // button, as names are compared exactly.
    store().setString(keys::Free_Time, "time");
    mm().MenuPlay_function("Play");
    mm().Modes_Selection("");
    EXPECT_TRUE(active(mm().Mainmenu));
    EXPECT_FALSE(active(mm().Vehicle_Selection));
    EXPECT_EQ(store().getString(keys::Free_Time), "") << "written as given, even empty";
    EXPECT_EQ(errors(), 0u);
}

TEST_F(MainMenuNavigation, OutsideLinksOpenThroughThePlatform) {
    // The headless platform logs an address instead of opening it, so a count of 1 shows that each
    // operation asked for its link once.
    engine.addService(
        std::shared_ptr<eng::Platform>(eng::Platform::create({.headless = true}, engine.log())));
    mm().MenuPlay_function("more");
    mm().MenuPlay_function("rateus");
    mm().PrivacyPolicy();
    EXPECT_EQ(engine.log().count(LogLevel::Info, "open url: https://example.com/games"), 1u);
    EXPECT_EQ(engine.log().count(LogLevel::Info, "open url: market://details?id=com.airportparking.game"), 1u);
    EXPECT_EQ(engine.log().count(LogLevel::Info, "open url: https://example.com/privacy"), 1u);
}

struct MainMenuWithoutAds : MenuTest {
    void SetUp() override {
        MenuTest::SetUp();
        // Must be set before loadMenu, which builds the scene with or without the ads manager from
        // it.
        sceneWithAds = false;
        loadMenu();
        run(kFrame);
    }
};

// Only the video is lost when the scene has no ads manager; the way out still opens.
TEST_F(MainMenuWithoutAds, ExitStillOpensTheQuestionAndLinksAreLogged) {
    mm().MenuPlay_function("exit");
    EXPECT_TRUE(mm().Exit->activeInHierarchy());
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(engine.log().contains("AdsManager.instance"));
    // The operation needs the ads manager to find its link, so without one it fails and guarded
    // logs the operation, object and field involved.
    engine.guarded(mm(), "PrivacyPolicy", [&] { mm().PrivacyPolicy(); });
    EXPECT_EQ(errors(), 2u);
    EXPECT_EQ(engine.log().entries().back().text,
              "MissingReference in MainMenu_Manger.PrivacyPolicy on 'Canvas/Menu': field "
              "'AdsManager.instance' is not set");
}

} // namespace
