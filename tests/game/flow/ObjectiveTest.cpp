/*
 * Plays the objective banner in a small scene built by hand, with no templates. The banner types
 * its text on the game clock, holds it for two seconds, then switches on the timer display that
 * fits the level, the level's sound and the summary line, and leaves the scene. The tests build a
 * level with startLevel, run one frame of zero length to start the components, then move the clock
 * to just before and just after each change. The rules for shortening an objective are checked
 * separately through static functions, without a scene.
 */
#include "../../fixtures/flow/FlowEngine.h"

#include "engine/ui/Text.h"
#include "game/flow/Objective.h"
#include "game/flow/ObjectiveLine.h"
#include "game/parking/Parking_fristCar.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

using flowtest::FlowEngine;

namespace {

// The pointers lead to objects in the engine's scene. The banner, its object and its text go at
// the handover, so once bannerGone() holds a test may read only the timers, the sound, the summary
// and the pause text, which lie outside the banner.
class ObjectiveTest : public ::testing::Test {
  protected:
    FlowEngine f;
    game::Objective* banner = nullptr;
    eng::GameObject* bannerObject = nullptr;
    eng::Text* text = nullptr;
    eng::GameObject* carTimer = nullptr;
    eng::GameObject* bikeTimer = nullptr;
    eng::GameObject* planeTimer = nullptr;
    eng::AudioSource* levelSound = nullptr;
    eng::GameObject* summary = nullptr;
    eng::Text* summaryLine = nullptr;
    eng::Text* pauseText = nullptr;

    // Mode, level and free time go into the store before the scene is built, so the banner finds
    // them when it starts. That start waits for the first frame, which leaves a test room to
    // change the scene first.
    void startLevel(const char* mode, int level, const char* freeTime = "time",
                    const std::string& objective = "Park") {
        f.store().setString(keys::Mode, mode);
        f.store().setInt(keys::Level_Number, level);
        f.store().setString(keys::Free_Time, freeTime);
        f.build([&] {
            eng::GameObject* canvas = f.object("Canvas");
            // The displays, the summary and the sound all begin switched off, so finding one on
            // later shows that the banner did it.
            carTimer = f.object("Car_Timer", canvas, false);
            bikeTimer = f.object("Bike_Timer", canvas, false);
            planeTimer = f.object("Plane_Timer", canvas, false);
            eng::GameObject* sound = f.object("game_sound");
            levelSound = f.sound(*sound, "ambience");
            levelSound->setEnabled(false);
            bannerObject = f.object("Objective", canvas);
            banner = f.add<game::Objective>(*bannerObject);
            f.sound(*bannerObject, "typing");
            text = f.add<eng::Text>(*f.object("Objective_text", bannerObject));
            summary = f.object("Objective_summary", canvas, false);
            summaryLine = f.add<eng::Text>(*f.object("Line", summary));
            f.add<game::ObjectiveLine>(*summary)->line = summaryLine;
            pauseText = f.add<eng::Text>(*f.object("Objective_full", canvas));
            banner->summary = summary;
            banner->pauseText = pauseText;
            banner->Car_Timer = carTimer;
            banner->Bike_Timer = bikeTimer;
            banner->Plane_Timer = planeTimer;
            banner->game_sound = sound;
            banner->Objective_text = text;
            banner->Car_object_1 = {objective, "car 2", "car 3", "car 4", "car 5", "car 6"};
            banner->Bike_object_1 = {objective, "bike 2", "bike 3", "bike 4", "bike 5", "bike 6"};
            // Puts the objective at the level's own index, level 4 at [3]. Levels outside 1 to 6,
            // which the display table uses, must not index the lists here.
            if (level >= 1 && level <= 6) {
                banner->Car_object_1[level - 1] = objective;
                banner->Bike_object_1[level - 1] = objective;
            }
        });
    }
    // Frames of 12.5 ms, four to a character, until the game clock reaches t.
    void until(double t) { f.runUntilGameTime(t, 0.0125f); }
    bool bannerGone() { return f.engine.scene().find("Canvas/Objective") == nullptr; }
};

TEST_F(ObjectiveTest, TypesOneCharacterEveryFiftyMillisecondsThenHandsOver) {
    startLevel("car", 1);
    // A frame of zero length starts the components and leaves the game clock where it was, so the
    // times below count from the start of the typing.
    f.frames(1, 0.0f); // start
    EXPECT_EQ(text->text, "");
    const char* expected[] = {"P", "Pa", "Par", "Park"};
    for (int i = 0; i < 4; ++i) {
        // Looks 20 ms before each character is due and again when it is: for i = 2 the text has
        // two letters at 0.13 s and reads "Par" at 0.15 s.
        until(0.05 * (i + 1) - 0.02);
        EXPECT_EQ(text->text.size(), static_cast<std::size_t>(i)) << "not yet character " << i;
        until(0.05 * (i + 1));
        EXPECT_EQ(text->text, expected[i]);
        EXPECT_TRUE(banner->audio->isPlaying()) << "a click with character " << i;
    }
    // The fourth letter falls at 0.20 s and the hold lasts 2 s, so the handover is due at 2.20 s,
    // between this check and the next.
    until(2.185);
    EXPECT_FALSE(carTimer->activeSelf());
    EXPECT_FALSE(levelSound->enabled());
    until(2.205);
    EXPECT_TRUE(carTimer->activeSelf());
    EXPECT_TRUE(levelSound->enabled());
    EXPECT_FALSE(bikeTimer->activeSelf());
    EXPECT_FALSE(planeTimer->activeSelf());
    EXPECT_TRUE(bannerGone());
    EXPECT_EQ(f.traces("1"), 1u) << "the car banner logs its level";
}

// With nothing to type, the hold starts at once and the handover falls at 2.0 s.
TEST_F(ObjectiveTest, EmptyObjectiveHandsOverAfterTwoSecondsWithoutAClick) {
    startLevel("bike", 3, "time", "");
    f.frames(1, 0.0f);
    until(1.98);
    EXPECT_FALSE(banner->audio->isPlaying());
    EXPECT_FALSE(bikeTimer->activeSelf());
    until(2.01);
    EXPECT_TRUE(bikeTimer->activeSelf());
    EXPECT_TRUE(bannerGone());
}

TEST_F(ObjectiveTest, AppendsToWhatTheBannerAlreadyHoldsAndTypesWholeCharacters) {
    startLevel("car", 2, "time", "Gé✈");
    // Set before the first frame, so the banner finds it there when it starts and has to append to
    // it.
    text->text = "Level 2: ";
    f.frames(1, 0.0f);
    // Two characters are due by now. Counted in bytes, the text would stop in the middle of the é;
    // the ✈ that follows takes three bytes and also appears in one step.
    until(0.1);
    EXPECT_EQ(text->text, "Level 2: Gé") << "a two-byte letter appears whole";
    until(0.15);
    EXPECT_EQ(text->text, "Level 2: Gé✈");
}

TEST_F(ObjectiveTest, PausedGameHoldsTheTyping) {
    startLevel("car", 2);
    f.frames(1, 0.0f);
    until(0.055);
    f.engine.time().setTimeScale(0.0f);
    // Runs by frames, not with until(), because the game clock stands still at scale 0.
    f.run(3.0);
    EXPECT_EQ(text->text, "P");
    f.engine.time().setTimeScale(1.0f);
    // Characters fall at 0.05, 0.10 and 0.15 s of game time, so the three paused seconds have
    // added none.
    until(0.16);
    EXPECT_EQ(text->text, "Par");
}

// The parameter is the free-time setting: the objective has to stay readable with a countdown and
// without one.
class ObjectiveStays : public ObjectiveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ObjectiveStays, ReadableAfterTheBannerHasGone) {
    const std::string objective =
        "Drive up the ramp and park in the green bay. Then take the second car to the deck.";
    startLevel("car", 1, GetParam(), objective);
    f.frames(1, 0.0f);
    EXPECT_EQ(pauseText->text, objective) << "the pause panel has it all from the start";
    EXPECT_FALSE(summary->activeSelf()) << "the banner says it first";
    // The text is plain ASCII, so its size in bytes is its number of characters: 82 of them take
    // 4.1 s, and with the hold the banner is gone by 6.11 s.
    until(0.05 * objective.size() + 2.01);
    ASSERT_TRUE(bannerGone());
    EXPECT_TRUE(summary->activeSelf());
    EXPECT_EQ(summaryLine->text, "Drive up the ramp and park in the green bay.");
    f.run(60.0);
    EXPECT_TRUE(summary->activeSelf()) << "and it stays";
    EXPECT_EQ(pauseText->text, objective);

    // The parking zone moves on to its second target: the line moves on with it.
    eng::GameObject* zone = f.object("Parking_Point", nullptr, false);
    auto* parking = zone->addComponent<game::Parking_fristCar>();
    // The zone is inactive, so the test enters it as the instance itself for the summary line to
    // find.
    game::Parking_fristCar::instance(f.engine) = parking;
    // A frame with the flag still false shows that a zone being there does not move the line on;
    // car_parking does.
    f.frames(1);
    EXPECT_EQ(summaryLine->text, "Drive up the ramp and park in the green bay.");
    parking->car_parking = true;
    f.frames(1);
    EXPECT_EQ(summaryLine->text, "Then take the second car to the deck.");
}
INSTANTIATE_TEST_SUITE_P(Modes, ObjectiveStays, ::testing::Values("time", "free"));

// The length is the most characters the summary may have, with the ellipsis counted in.
struct SummaryCase {
    const char* objective;
    std::size_t length;
    const char* summary;
};
class ObjectiveSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ObjectiveSummary, IsTheFirstSentenceCutAtAWordToFitOneLine) {
    const SummaryCase& c = GetParam();
    EXPECT_EQ(game::Objective::summaryOf(c.objective, c.length), c.summary);
}
// "Take off east along" is 19 characters and the ellipsis makes 20, which just fits. A comma left
// at the cut is dropped, a point inside a number such as 2.5 does not end a sentence, and a single
// word that is too long is cut inside, as there is no space to cut at.
INSTANTIATE_TEST_SUITE_P(
    Table, ObjectiveSummary,
    ::testing::Values(SummaryCase{"", 20, ""}, SummaryCase{"Park.", 20, "Park."},
                      SummaryCase{"Park here. Then there.", 20, "Park here."},
                      SummaryCase{"Land it! Then taxi.", 20, "Land it!"},
                      SummaryCase{"Stop at 2.5 m from the wall", 40, "Stop at 2.5 m from the wall"},
                      SummaryCase{"Take off east along the runway, turn right", 20,
                                  "Take off east along\u2026"},
                      SummaryCase{"Take off, east along the runway", 12, "Take off\u2026"},
                      // Counted and cut in whole characters, never in the middle of one.
                      SummaryCase{"Éé éé éé éé", 8, "Éé éé\u2026"},
                      SummaryCase{"Abcdefghijklmnop", 6, "Abcde\u2026"}));

// The spaces between the sentences are skipped and all later sentences are kept together. With
// just one sentence the result is empty.
TEST(ObjectiveSecondSentence, IsWhatFollowsTheFirst) {
    EXPECT_EQ(game::Objective::afterFirstSentence("Park here.  Then there. And back."),
              "Then there. And back.");
    EXPECT_EQ(game::Objective::afterFirstSentence("Park at 2.5 m from the wall."), "");
    EXPECT_EQ(game::Objective::afterFirstSentence(""), "");
}

struct DisplayCase {
    const char* mode;
    int level;
    const char* freeTime;
    const char* shown; // "" for none
};
class TimerDisplay : public ObjectiveTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(TimerDisplay, FitsTheVehicleOfTheLevel) {
    const DisplayCase& c = GetParam();
    startLevel(c.mode, c.level, c.freeTime);
    f.frames(1, 0.0f);
    // "Park" hands over at 2.2 s, so by 3 s the choice has been made.
    until(3.0);
    const std::string shown = c.shown;
    // All three displays are compared each time, so a wrong one left on beside the right one fails
    // too.
    EXPECT_EQ(carTimer->activeSelf(), shown == "car");
    EXPECT_EQ(bikeTimer->activeSelf(), shown == "bike");
    EXPECT_EQ(planeTimer->activeSelf(), shown == "plane");
    EXPECT_TRUE(levelSound->enabled()) << "the level's sound comes on in every case";
    EXPECT_TRUE(bannerGone());
}
// Bike levels 2 and 4 show the car's display, and level 5 is the plane's in both modes. For a
// level outside the tables the modes differ: car falls back to the car's display, bike shows none.
// Free time shows none either.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerDisplay,
    ::testing::Values(DisplayCase{"car", 1, "time", "car"}, DisplayCase{"car", 4, "time", "car"},
                      DisplayCase{"car", 5, "time", "plane"}, DisplayCase{"car", 6, "time", "car"},
                      DisplayCase{"bike", 1, "time", "bike"}, DisplayCase{"bike", 2, "time", "car"},
                      DisplayCase{"bike", 3, "time", "bike"}, DisplayCase{"bike", 4, "time", "car"},
                      DisplayCase{"bike", 5, "time", "plane"},
                      DisplayCase{"bike", 6, "time", "bike"}, DisplayCase{"car", 3, "free", ""},
                      DisplayCase{"bike", 5, "free", ""},
                      // Levels the tables lack: logged, the banner still hands over.
                      DisplayCase{"bike", 7, "time", ""}, DisplayCase{"bike", 0, "time", ""},
                      DisplayCase{"car", 7, "time", "car"}, DisplayCase{"car", -1, "time", "car"}));

} // namespace
