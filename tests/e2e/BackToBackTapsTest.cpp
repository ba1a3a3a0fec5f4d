// Taps one right after another, with no pause between them: each tap must find the screen the
// tap before it opened, all the way from the main screen into a level.
#include "GameSession.h"
#include "Script.h"
#include "Vehicle.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

struct TapCase {
    const Vehicle* vehicle;
    const char* taps; // from the main screen to the level selection, one click-bound a line
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.vehicle->name;
}

class BackToBackTaps : public testing::TestWithParam<TapCase> {};

TEST_P(BackToBackTaps, EachTapSeesTheScreenThePreviousTapOpened) {
    const Vehicle& v = *GetParam().vehicle;
    Script sc;
    sc.waitInactive("Canvas/Game_Splsh", 10).line(GetParam().taps);
    sc.line("click-bound LevelPlay_function 1").line("click-bound Selectoin");
    sc.waitScene(v.scene, 20).dump("level");
    GameSession game;
    const RunResult run = game.play(sc.quit().text(), {}, 120.0);
    ASSERT_EQ(run.exitCode, 0) << run.report();
    const Dump level = run.dump("level");
    EXPECT_EQ(level.scene(), v.scene);
    EXPECT_EQ(level.str("Mode"), v.mode);
    EXPECT_EQ(level.integer("Level_Number"), 1);
    EXPECT_EQ(level.str("Free_Time"), "time");
}

INSTANTIATE_TEST_SUITE_P(
    Menu, BackToBackTaps,
    testing::Values(TapCase{&kCar1, "click-bound MenuPlay_function play\n"
                                    "click-bound VehicleSelection_function car\n"
                                    "click-bound Carselection_function 1\n"
                                    "click-bound Modes_Selection time"},
                    TapCase{&kBike1, "click-bound MenuPlay_function play\n"
                                     "click-bound Right\n"
                                     "click-bound VehicleSelection_function bike\n"
                                     "click-bound Bikeselection_function 1\n"
                                     "click-bound Modes_Selection time"}));

} // namespace
} // namespace e2e
