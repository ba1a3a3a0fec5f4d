/*
 * Starts the code-built menu over prepared store values and checks what its first frames do: which
 * screen opens, which progress values are rewritten and what the coin text says. The tests fill
 * the store, call loadMenu() and run at least one frame before they look. That order matters
 * because the resume note and the progress are read as the menu starts.
 */
#include "MenuFixture.h"

using namespace menutest;

namespace {

// One value of Mode with the level screen it should open. If both flags are false, the main screen
// is expected instead.
struct ResumeCase {
    const char* mode;
    bool carScreen;
    bool bikeScreen;
    const char* noteAfter;
};

void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << "Mode " << c.mode;
}

class MainMenuResume : public MenuTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(MainMenuResume, OpensTheLevelScreenOfTheClassAndClearsTheNote) {
    const ResumeCase& c = GetParam();
    store().setString(keys::next_mission, "true");
    store().setString(keys::Mode, c.mode);
    store().setInt(keys::Car_number, 1);
    store().setInt(keys::Bike_number, 1);
    loadMenu();
    run(kFrame);
    const bool resumed = c.carScreen || c.bikeScreen;
    EXPECT_EQ(mm().Level_select->activeInHierarchy(), c.carScreen);
    EXPECT_EQ(mm().Level_select_bike->activeInHierarchy(), c.bikeScreen);
    // The main screen and the splash stand or fall together: a resumed menu shows neither, any
    // other start shows both.
    EXPECT_EQ(mm().Mainmenu->activeInHierarchy(), !resumed);
    EXPECT_EQ(mm().Game_Splsh->activeInHierarchy(), !resumed);
    EXPECT_EQ(store().getString(keys::next_mission), c.noteAfter);
    run(1.0f);
    EXPECT_FALSE(mm().Game_Splsh->activeInHierarchy());
    EXPECT_EQ(errors(), 0u);
}

// The "store" row is the case that matches no class: no level screen opens and the note stays
// "true" instead of being cleared.
INSTANTIATE_TEST_SUITE_P(Classes, MainMenuResume,
                         ::testing::Values(ResumeCase{"car", true, false, "false"},
                                           ResumeCase{"bike", false, true, "false"},
                                           ResumeCase{"store", false, false, "true"}));

TEST_F(MenuTest, MainMenuResumeWithoutTheNoteOpensTheMainScreen) {
    for (const char* note : {"false", ""}) {
        store().setString(keys::next_mission, note);
        store().setString(keys::Mode, "car");
        // Each pass loads the menu again in the same engine. The loader rebuilds it and refills
        // the fixture's pointers, so mm() below is the new manager.
        loadMenu();
        run(kFrame);
        EXPECT_TRUE(mm().Mainmenu->activeInHierarchy()) << note;
        EXPECT_FALSE(mm().Level_select->activeInHierarchy()) << note;
    }
}

TEST_F(MenuTest, MainMenuStartClampsOnlyTheCarProgress) {
    // For cars 7 and 6 both come back as 5, while the same values for bikes stay as they are.
    store().setInt(keys::car_one_level, 7);
    store().setInt(keys::car_two_level, 6);
    store().setInt(keys::bike_one_level, 7);
    store().setInt(keys::bike_two_level, 6);
    loadMenu();
    run(kFrame);
    EXPECT_EQ(store().getInt(keys::car_one_level), 5);
    EXPECT_EQ(store().getInt(keys::car_two_level), 5);
    EXPECT_EQ(store().getInt(keys::bike_one_level), 7);
    EXPECT_EQ(store().getInt(keys::bike_two_level), 6);
}

TEST_F(MenuTest, MainMenuStartLeavesProgressBelowSixAlone) {
    store().setInt(keys::car_one_level, 5);
    store().setInt(keys::car_two_level, 0);
    loadMenu();
    run(kFrame);
    EXPECT_EQ(store().getInt(keys::car_one_level), 5);
    EXPECT_EQ(store().getInt(keys::car_two_level), 0);
}

// Car 2 finished level 6 and came back through "next": the screen opens everything from the
// raw value before the clamp brings it back to 5.
TEST_F(MenuTest, MainMenuResumeReadsTheProgressBeforeTheClamp) {
    store().setString(keys::next_mission, "true");
    store().setString(keys::Mode, "car");
    store().setInt(keys::Car_number, 2);
    store().setInt(keys::car_two_level, 6);
    loadMenu();
    run(kFrame);
    EXPECT_EQ(carLocksActive(), std::vector<bool>(6, false));
    EXPECT_EQ(store().getInt(keys::car_two_level), 5);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(MenuTest, MainMenuCoinTextShowsTheBalanceOnTheFirstFrame) {
    store().setInt(keys::Game_coins, 12500);
    loadMenu();
    engine.frame(kFrame);
    EXPECT_EQ(mm().Coins->text, "12500");
    store().setInt(keys::Game_coins, 0);
    // The balance changed without a reload, so this frame shows that the text follows the store
    // while the menu is open.
    engine.frame(kFrame);
    EXPECT_EQ(mm().Coins->text, "0");
}

} // namespace
