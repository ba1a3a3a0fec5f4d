// The heads-up display as the gameplay scenes use it: the shipped templates, loaded through
// the scene files into the small fixture level, wired up and played through pause, resume,
// a time-out and the freeze.
#include "../../fixtures/flow/HudFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GamePlay.h"
#include "game/flow/Objective.h"
#include "game/flow/Timer.h"
#include "game/minimap/MapCanvasController.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <set>


namespace {

// Inherits the fixture as protected so that the tests reach its engine and lookups directly, while
// each test stays an ordinary gtest class. The tests work on the shipped scenes, so a renamed
// object or an unbound button in a template shows up here.
class HudTemplates : public ::testing::Test, protected flowtest::HudFixture {
  protected:
    bool load(const char* mode, int level, const char* freeTime = "time") {
        // Seen before: the first level's help card would hold the game still.
        f.store().setString(keys::help_card_car, "true");
        f.store().setString(keys::help_card_bike, "true");
        return loadHud(mode, level, freeTime);
    }
    // Finds a button by what a click would call, not by its object name. Inactive ones are passed
    // over because several panels bind the same operation: RePlay_function and Mainmenu_function
    // each sit on three buttons, so the panel that is open decides which one is meant.
    eng::Button& button(const std::string& op, const std::string& arg = "") {
        eng::Button* found = nullptr;
        for (const auto& o : f.engine.scene().objects())
            if (auto* b = o->getComponent<eng::Button>(); b && o->activeInHierarchy() &&
                                                          b->onClick.opName() == op &&
                                                          b->onClick.argText() == arg) {
                // A second match fails the test but does not end the search, so the last one found
                // is returned.
                EXPECT_EQ(found, nullptr) << "two active buttons for " << op << " " << arg;
                found = b;
            }
        // The result is a reference and cannot be null, so a missing button throws, and gtest
        // reports that as a failure of the running test.
        if (!found)
            throw std::runtime_error("no active button for " + op + " " + arg);
        return *found;
    }
    std::size_t errorCount() { return f.log().count(eng::LogLevel::Error); }
};

TEST_F(HudTemplates, LoadWiredUpWithoutAnError) {
    ASSERT_TRUE(load("car", 2)) << f.engine.scenes().activeName();
    EXPECT_EQ(errorCount(), 0u);
    // The banner logs its level number, and a single trace shows that it started once.
    EXPECT_EQ(f.traces("2"), 1u);

    game::GamePlay* gp = game::GamePlay::instance(f.engine).get();
    ASSERT_NE(gp, nullptr);
    // Pointers to the references are collected so that a failure can name the field that was left
    // unwired.
    for (auto* ref : {&gp->Gameplay_panel, &gp->Com_text, &gp->Pause_panel, &gp->Fail_panel,
                      &gp->Nextbutton, &gp->Complete_panel, &gp->rate_pop})
        EXPECT_TRUE(*ref) << ref->field();
    EXPECT_TRUE(gp->totlecoins && gp->reward && gp->audio);
    EXPECT_EQ(gp->level_coins.count(), 6);
    // Level 2 reads index 1: the tables count from zero, the levels from one.
    EXPECT_EQ(f.store().getInt(keys::level_coins), gp->level_coins[1]);
    EXPECT_FALSE(gp->packageId.empty());

    auto* banner = at("Objective").getComponent<game::Objective>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Car_object_1.count(), 6);
    EXPECT_EQ(banner->Bike_object_1.count(), 6);
    for (const char* display : {"Car_Timer", "Bike_Timer", "Plane_Timer"}) {
        auto* timer = at(display).getComponent<game::Timer>();
        ASSERT_NE(timer, nullptr) << display;
        EXPECT_FALSE(at(display).activeSelf()) << "the banner switches it on";
        EXPECT_EQ(timer->LevelTime.count(), 6) << display;
        EXPECT_TRUE(timer->time && timer->time2) << display;
    }
    auto* radar = game::MapCanvasController::Instance(f.engine);
    ASSERT_NE(radar, nullptr);
    EXPECT_TRUE(radar->innerMap && radar->mapArrow && radar->markerGroup && radar->playerTransform);
    EXPECT_GT(radar->innerMapRadius, 50.0f);
    EXPECT_EQ(radar->radarDistance, 800.0f);

    // Every button reaches a live operation, and every handler has its button.
    std::multiset<std::string> bindings;
    // Walks inactive objects too, so buttons on closed panels are checked as well.
    for (const auto& o : f.engine.scene().objects())
        if (auto* b = o->getComponent<eng::Button>()) {
            EXPECT_TRUE(b->onClick.bound() && b->onClick.target) << o->path();
            // The key is the operation, a space and the argument. An operation without an argument
            // therefore keeps its trailing space, as in "Reset ".
            bindings.insert(b->onClick.opName() + " " + b->onClick.argText());
        }
    // A multiset ignores order but counts repeats, so a missing button, an extra one or a changed
    // argument each breaks the equality. A new button in the templates needs its entry here.
    const std::multiset<std::string> expected = {
        "GamePause_function ", "Control steering",    "Control tilt",       "Control LftRigjtBtns",
        "Aeroplane_postion ",  "play_horn ",          "Resume_function ",   "RePlay_function ",
        "RePlay_function ",    "RePlay_function ",    "Mainmenu_function ", "Mainmenu_function ",
        "Mainmenu_function ",  "NextLevel_function ", "Rate_us yes",        "Rate_us no",
        "Reset ",              "Show ",               "Close ",
        // the settings panel and its button on the pause panel
        "Open ", "Close ", "Calibrate ", "Cycle frame_cap", "Cycle shadow_size",
        "Toggle effects_mute", "Toggle left_handed", "Toggle music_mute", "Toggle shadows",
        "Toggle text_size"};
    EXPECT_EQ(bindings, expected);
}

// The steps build on each other in one running scene: the banner has to hand over before there is
// a countdown to pause, and the game has to be resumed before the time can run out.
TEST_F(HudTemplates, ObjectiveThenCountdownThenPauseResumeAndTheFreezeAfterTheTimeOut) {
    ASSERT_TRUE(load("car", 1));
    EXPECT_EQ(at("main_camera").transform().position(), at("truck_postion").transform().position())
        << "car level 1 starts from the truck's place";
    auto& car = at("Car_Timer");
    // One second is too early for any objective, since even an empty one holds the banner for two.
    f.run(1.0);
    EXPECT_FALSE(car.activeSelf());
    EXPECT_FALSE(at("Objective_text").getComponent<eng::Text>()->text.empty());
    // Nine seconds in all: at 0.05 s a character plus the two-second hold, that covers an
    // objective of about 140 characters.
    f.run(8.0);
    ASSERT_TRUE(car.activeSelf());
    EXPECT_EQ(f.engine.scene().findByTail("Objective").size(), 0u) << "the banner is gone";
    ASSERT_TRUE(at("Timers/Objective_summary").activeInHierarchy()) << "its summary stays";
    const std::string line = at("Objective_summary/Line").getComponent<eng::Text>()->text;
    const std::string whole = at("Pause_panel/Card/Objective_full").getComponent<eng::Text>()->text;
    const std::string ellipsis = "\u2026";
    // Keeps the unsigned subtraction below from wrapping round on a short line.
    ASSERT_GT(line.size(), ellipsis.size());
    EXPECT_LT(line.size(), whole.size());
    // The ellipsis is three bytes in UTF-8, so the tail is compared as a string and not as one
    // character.
    const bool cut = line.compare(line.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
    const std::string kept = cut ? line.substr(0, line.size() - ellipsis.size()) : line;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // objective begins with the kept part.
    EXPECT_EQ(whole.rfind(kept, 0), 0u) << "the line begins the objective: " << line;
    auto* countdown = at("Car_Timer/time").getComponent<eng::Text>();
    // Checks the minutes alone, as the seconds have already begun to run.
    EXPECT_EQ(countdown->text.substr(0, 5), "02 : ");

    button("GamePause_function").click();
    EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(at("Pause_panel").activeSelf());
    const std::string held = countdown->text;
    // Frames go on while the time scale is 0, so an unchanged text means that the countdown
    // follows the game clock.
    f.run(3.0);
    EXPECT_EQ(countdown->text, held);
    button("Resume_function").click();
    EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(at("Pause_panel").activeSelf());

    // The bound of 12,000 frames turns a countdown that never ends into a failed assertion below
    // instead of a hang.
    for (int i = 0; i < 200 * 60 && !at("Fail_panel").activeSelf(); ++i)
        f.frames(1);
    ASSERT_TRUE(at("Fail_panel").activeSelf());
    EXPECT_EQ(countdown->text, "00 : 00");
    const double failedAt = f.engine.time().time();
    // Runs past the freeze on purpose: of these 1.2 s the game clock may take up only 1.0, and the
    // tolerance of 0.02 leaves room for about one frame.
    f.run(1.2);
    EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
    EXPECT_NEAR(f.engine.time().time() - failedAt, 1.0, 0.02);
    EXPECT_TRUE(at("Com_text").activeSelf());
    EXPECT_EQ(at("End_coins/reward").getComponent<eng::Text>()->text, "0");
    EXPECT_EQ(at("Fail_panel/Card/Reason").getComponent<eng::Text>()->text, "Time's up");
}

// HudTemplates is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class HudTimerDisplay
    : public HudTemplates,
      public ::testing::WithParamInterface<std::tuple<const char*, int, const char*>> {};

TEST_P(HudTimerDisplay, ShowsTheDisplayOfTheLevelsVehicle) {
    const auto& [mode, level, display] = GetParam();
    ASSERT_TRUE(load(mode, level));
    // Long enough for the typing and the two-second hold, after which the banner switches the
    // display on.
    f.run(10.0);
    EXPECT_TRUE(at(display).activeSelf());
    EXPECT_FALSE(at(display + std::string("/time")).getComponent<eng::Text>()->text.empty());
}
// The vehicle of the level decides, not the mode: bike level 4 shows the car's display and car
// level 5 the plane's.
INSTANTIATE_TEST_SUITE_P(Levels, HudTimerDisplay,
                         ::testing::Values(std::tuple{"car", 3, "Car_Timer"},
                                           std::tuple{"car", 5, "Plane_Timer"},
                                           std::tuple{"bike", 6, "Bike_Timer"},
                                           std::tuple{"bike", 4, "Car_Timer"}));

} // namespace
