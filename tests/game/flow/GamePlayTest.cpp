/*
 * Builds a scene around one GamePlay component, calls its methods as the buttons and missions
 * would, and checks what is left behind: panels, texts, time scale, stored settings, ads requested
 * and the pending scene load. Settings go into the store before the first frame, because the level
 * reads them as it starts. An ended level freezes one second of game time later, so tests of the
 * freeze have to let the engine run on after the call. Scene loads are only checked as pending.
 */
#include "../../fixtures/flow/GameplayScene.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/state/Keys.h"
#include "kits/car/CarKitSettings.h"

#include <SDL.h>
#include <gtest/gtest.h>

using flowtest::FlowEngine;
using flowtest::GameplayScene;

namespace {

// Gives each test its own engine, store and scene, so nothing stored or logged carries over.
// Members are destroyed in reverse order, so s goes before the engine in f.
class GamePlayTest : public ::testing::Test {
  protected:
    FlowEngine f;
    GameplayScene s;

    // The order matters: settings first, then the scene, then the one frame in which the level
    // starts. A test that has to change a field before the start does these steps itself.
    void startLevel(int level, const char* mode = "car", const char* freeTime = "time") {
        f.store().setInt(keys::Level_Number, level);
        f.store().setString(keys::Mode, mode);
        f.store().setString(keys::Free_Time, freeTime);
        s.build(f);
        f.frames(1);
    }
    // Counts requests since the log was last empty, so an expected number is a running total and
    // not the share of the latest call.
    std::size_t ads(const char* name) { return f.infos(std::string("ad requested: ") + name); }
};

TEST_F(GamePlayTest, StartPublishesItselfStoresTheRewardAndRunsTheClock) {
    f.engine.time().setTimeScale(0.0f); // as a frozen end panel leaves it
    startLevel(3);
    EXPECT_EQ(game::GamePlay::instance(f.engine).get(), s.gameplay);
    // The reward is in the store as soon as the level starts, long before it is won.
    EXPECT_EQ(f.store().getInt(keys::level_coins), 3000);
    EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(s.next->activeSelf());
    EXPECT_TRUE(s.gameplay->audio);
}

TEST_F(GamePlayTest, EachEngineSeesOnlyItsOwnInstanceAndItReadsEmptyOnceGone) {
    startLevel(1);
    FlowEngine other;
    GameplayScene scene;
    scene.build(other);
    other.frames(1);
    EXPECT_EQ(game::GamePlay::instance(other.engine).get(), scene.gameplay);
    EXPECT_EQ(game::GamePlay::instance(f.engine).get(), s.gameplay)
        << "the other engine's is not ours";
    other.engine.destroy(&scene.gameplay->gameObject());
    // A frame runs before the instance is read again, so the destruction has been carried out by
    // then.
    other.frames(1);
    EXPECT_FALSE(game::GamePlay::instance(other.engine));
    EXPECT_EQ(game::GamePlay::instance(f.engine).get(), s.gameplay);
}

// moved says where the camera must end up: at the truck marker (40, 5, -60), or still at its own
// place (1, 2, 3).
struct CameraCase {
    const char* mode;
    int level;
    bool moved;
};
class CameraAtStart : public GamePlayTest, public ::testing::WithParamInterface<CameraCase> {};

// The cases change one thing at a time: bike level 1 has the right level and car level 2 the right
// mode, and neither moves the camera, so both conditions are needed.
TEST_P(CameraAtStart, TakesTheTruckPositionOnlyOnCarLevelOne) {
    const CameraCase& c = GetParam();
    startLevel(c.level, c.mode);
    const glm::vec3 expected = c.moved ? glm::vec3(40, 5, -60) : glm::vec3(1, 2, 3);
    EXPECT_NEAR(glm::distance(s.camera->transform().position(), expected), 0.0f, 1e-4f);
    const glm::vec3 angles = s.camera->transform().eulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f) << "the rotation is never touched";
    EXPECT_NEAR(angles.y, 20.0f, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(Levels, CameraAtStart,
                         ::testing::Values(CameraCase{"car", 1, true}, CameraCase{"bike", 1, false},
                                           CameraCase{"car", 2, false},
                                           CameraCase{"car", 6, false}));

TEST_F(GamePlayTest, CameraAndTruckMarkerLeftEmptyAreTheScenesObjectsOfThoseNames) {
    f.store().setString(keys::Mode, "car");
    f.store().setInt(keys::Level_Number, 1);
    s.build(f);
    // Emptied after the build and before the first frame, since the search by name happens at the
    // start; this is why startLevel is not used here.
    s.gameplay->main_camera = nullptr; // as the shared display template leaves them
    s.gameplay->truck_postion = nullptr;
    f.frames(1);
    EXPECT_EQ(s.gameplay->main_camera.get(), s.camera);
    EXPECT_NEAR(glm::distance(s.camera->transform().position(), glm::vec3(40, 5, -60)), 0.0f,
                1e-4f);
}

TEST_F(GamePlayTest, NextButtonHiddenOnlyWhenTheLevelWasOpenedByAVideo) {
    // The button is decided once, at the start of the level, so each note needs an engine and a
    // scene of its own.
    for (const auto& [note, shown] : {std::pair{"true", false}, {"false", true}, {"", true}}) {
        FlowEngine fresh;
        GameplayScene scene;
        fresh.store().setInt(keys::Level_Number, 2);
        fresh.store().setString(keys::video_unlock, note);
        scene.build(fresh);
        fresh.frames(1);
        EXPECT_EQ(scene.next->activeSelf(), shown) << "video_unlock '" << note << "'";
    }
}

TEST_F(GamePlayTest, FailPanelSaysWhyTheLevelWasLostEachTime) {
    startLevel(1);
    // Each call of a run: a fail with a cause words it; one without says nothing rather than
    // repeat the cause of the call before.
    const struct {
        const char* cause; // null: GameFail_function alone
        const char* shown;
    } calls[] = {{game::GamePlay::kTimeUp, "Time's up"},
                 {nullptr, ""},
                 {game::GamePlay::kHitByTraffic, "Hit by traffic"},
                 {game::GamePlay::kTimeUp, "Time's up"}};
    // All four fails hit the same component with no restart between them, so a cause kept from the
    // first call would show in the second.
    for (const auto& c : calls) {
        if (c.cause)
            s.gameplay->failBecause(c.cause);
        else
            s.gameplay->GameFail_function();
        EXPECT_EQ(s.failReason->text, c.shown) << (c.cause ? c.cause : "no cause");
        EXPECT_EQ(s.reward->text, "0");
        EXPECT_TRUE(s.fail->activeSelf());
    }
    EXPECT_EQ(ads("ShowInterstitial"), 4u) << "a reason changes nothing else about a fail";
}

TEST_F(GamePlayTest, FailShowsTheFailPanelAndFreezesOneSecondOfGameTimeLater) {
    f.store().setInt(keys::Game_coins, 4321);
    startLevel(2);
    // A leftover that differs from the expected text, so the "0" below must have been written by
    // the fail itself.
    s.reward->text = "999";
    s.gameplay->GameFail_function();
    EXPECT_EQ(s.reward->text, "0") << "nothing earned, written as the number it is";
    EXPECT_EQ(s.totlecoins->text, "4321");
    EXPECT_FALSE(s.hud->activeSelf());
    EXPECT_TRUE(s.fail->activeSelf());
    EXPECT_FALSE(s.complete->activeSelf());
    EXPECT_EQ(ads("ShowInterstitial"), 1u);

    const double ended = f.engine.time().time();
    // The two stops close in on the freeze: not yet at 0.95 s, done at 1.0 s. The extra frame lets
    // a freeze that falls due right at the mark take effect.
    f.runUntilGameTime(ended + 0.95);
    EXPECT_EQ(f.engine.time().timeScale(), 1.0f) << "the game still runs before the second";
    EXPECT_FALSE(s.comText->activeSelf());
    f.runUntilGameTime(ended + 1.0);
    f.frames(1);
    EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(s.comText->activeSelf());
    EXPECT_EQ(f.store().getInt(keys::Game_coins), 4321) << "a fail pays nothing";

    // Frozen: the panel's buttons still work, game time stands still.
    const double frozenAt = f.engine.time().time();
    // This run has to be counted in something other than game time, which no longer moves;
    // runUntilGameTime would never reach a later moment here.
    f.run(2.0);
    EXPECT_EQ(f.engine.time().time(), frozenAt);
}

TEST_F(GamePlayTest, CompleteShowsTheLevelsRewardAndTheCreditedTotal) {
    // The total is shown as stored: 13000, not 16000, since completing the level must not pay the
    // 3000 a second time.
    f.store().setInt(keys::Game_coins, 13000); // the mission already credited 3000
    startLevel(3);
    s.gameplay->GameComplete_function();
    EXPECT_EQ(s.reward->text, "3000");
    EXPECT_EQ(s.totlecoins->text, "13000");
    EXPECT_TRUE(s.complete->activeSelf());
    EXPECT_FALSE(s.fail->activeSelf());
    EXPECT_FALSE(s.hud->activeSelf());
    EXPECT_EQ(ads("ShowLumen"), 1u);
    EXPECT_EQ(ads("ShowInterstitial"), 0u);
    // Just past the one second after which an ended level freezes.
    f.run(1.05);
    EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(s.comText->activeSelf());
}

TEST_F(GamePlayTest, PauseThenResumeComesBackToPlayWithOneInterstitial) {
    startLevel(1);
    s.gameplay->GamePause_function();
    EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(s.hud->activeSelf());
    EXPECT_TRUE(s.pause->activeSelf());
    f.run(0.5);
    s.gameplay->Resume_function();
    EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(s.hud->activeSelf());
    EXPECT_FALSE(s.pause->activeSelf());
    // Counted after both calls: the pause asks for the ad and the resume adds none.
    EXPECT_EQ(ads("ShowInterstitial"), 1u);
    EXPECT_TRUE(s.gameplay->audio->isPlaying()) << "resume clicks";
}

// Leaving the window during play pauses the level, so that the player does not come back
// into a moving car; an open pause or end panel is left as it is.
TEST_F(GamePlayTest, LeavingTheWindowPausesALevelInPlayOnly) {
    eng::PlatformOptions headless;
    headless.headless = true;
    std::shared_ptr<eng::Platform> platform = eng::Platform::create(headless, f.engine.log());
    f.engine.addService(platform);
    // Being a service is not enough: as a system the platform also takes part in each frame, which
    // is how the events pushed below reach it.
    f.engine.addSystem(platform.get());
    auto leaveAndComeBack = [&] {
        // Each event gets its own frame, so the departure has taken effect before the return
        // arrives.
        for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}) {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
            f.frames(1);
        }
    };
    startLevel(2);
    f.run(0.5);
    leaveAndComeBack();
    EXPECT_TRUE(s.pause->activeSelf());
    EXPECT_FALSE(s.hud->activeSelf());
    EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
    EXPECT_EQ(ads("ShowInterstitial"), 0u) << "no ad greets the player's return";

    // The level has to be back in play first, because a departure with the pause panel open
    // changes nothing and would prove nothing.
    s.gameplay->Resume_function();
    EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
    f.run(0.5);
    leaveAndComeBack();
    EXPECT_TRUE(s.pause->activeSelf()) << "every departure, not just the first";
    s.gameplay->Resume_function();

    // A card that stopped the clock stays the player's to close: no pause panel over it.
    f.engine.time().setTimeScale(0.0f);
    leaveAndComeBack();
    EXPECT_FALSE(s.pause->activeSelf());
    EXPECT_TRUE(s.hud->activeSelf());
    // The clock must run again, or no game time would pass after the fail below and its freeze
    // could not come nearer.
    f.engine.time().setTimeScale(1.0f);

    s.gameplay->GameFail_function();
    f.run(0.5); // the fail panel is up, the game not yet frozen
    leaveAndComeBack();
    EXPECT_FALSE(s.pause->activeSelf());
    EXPECT_TRUE(s.fail->activeSelf());
    EXPECT_EQ(f.engine.time().timeScale(), 1.0f) << "the end's own freeze is still to come";
    // The engine was given a plain pointer as its system, so it is taken back while the platform
    // is still alive.
    f.engine.removeSystem(platform.get());
}

TEST_F(GamePlayTest, ReplayReloadsTheSameLevelAtFullSpeed) {
    // The loader only reports success. The load gives the current scene a name to replay, and
    // applying it clears the pending load, so the one found at the end can only come from
    // RePlay_function.
    f.engine.scenes().setLoader([](eng::Engine&, const std::string&) { return true; });
    f.engine.scenes().load("Game_Play_Bike");
    f.engine.applyPendingScene();
    startLevel(4, "bike");
    s.gameplay->GamePause_function();
    s.gameplay->RePlay_function();
    EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
    ASSERT_TRUE(f.engine.scenes().hasPending());
    EXPECT_EQ(f.engine.scenes().pendingName(), "Game_Play_Bike");
    EXPECT_EQ(f.store().getInt(keys::Level_Number), 4);
}

// One press of the next button: the play mode and level before it, then the stored level, the
// scene to load and the next_mission note expected after it.
struct NextCase {
    const char* freeTime;
    int level;
    int levelAfter;
    const char* scene; // "" for a reload of the current scene
    const char* nextMission;
};
class NextLevel : public GamePlayTest, public ::testing::WithParamInterface<NextCase> {};

// Timed play keeps the level, notes next_mission as "true" and goes to the menu. Free play reloads
// the scene with the level raised by one and held to at most 6: 3 gives 4, 6 stays 6, 9 would give
// 10 and becomes 6, and 0 gives 1.
TEST_P(NextLevel, GoesToTheMenuInTimedPlayAndToTheNextLevelInFreePlay) {
    const NextCase& c = GetParam();
    f.engine.scenes().setLoader([](eng::Engine&, const std::string&) { return true; });
    f.engine.scenes().load("Game_Play");
    f.engine.applyPendingScene();
    startLevel(c.level, "car", c.freeTime);
    f.engine.time().setTimeScale(0.0f);
    s.gameplay->NextLevel_function();
    EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(f.store().getInt(keys::Level_Number), c.levelAfter);
    EXPECT_EQ(f.store().getString(keys::next_mission), c.nextMission);
    ASSERT_TRUE(f.engine.scenes().hasPending());
    // *c.scene is the first character, which is zero for "", so such a row expects the scene
    // loaded above.
    EXPECT_EQ(f.engine.scenes().pendingName(), *c.scene ? c.scene : "Game_Play");
}
INSTANTIATE_TEST_SUITE_P(
    Modes, NextLevel,
    ::testing::Values(NextCase{"time", 3, 3, "MainMenu", "true"},
                      NextCase{"", 3, 3, "MainMenu", "true"}, // anything but "free" is timed
                      NextCase{"free", 3, 4, "", ""}, NextCase{"free", 6, 6, "", ""},
                      NextCase{"free", 9, 6, "", ""}, NextCase{"free", 0, 1, "", ""}));

TEST_F(GamePlayTest, MainMenuClearsTheResumeNoteAndAsksForAVideoFirst) {
    startLevel(2);
    // Set beforehand so that the change shows: the note is overwritten with the text "false", not
    // merely left alone.
    f.store().setString(keys::next_mission, "true");
    f.engine.time().setTimeScale(0.0f);
    s.gameplay->Mainmenu_function();
    EXPECT_EQ(f.store().getString(keys::next_mission), "false");
    EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(ads("ShowVireoAd"), 1u);
    EXPECT_EQ(f.engine.scenes().pendingName(), "MainMenu");
}

TEST_F(GamePlayTest, RatingPromptYesOpensTheStorePageNoOnlyCloses) {
    startLevel(2);
    s.ratePop->setActive(true);
    // Only the exact words "yes" and "no" count; both close the prompt, but only "yes" stores
    // rate_us.
    s.gameplay->Rate_us("maybe");
    EXPECT_TRUE(s.ratePop->activeSelf()) << "an unknown answer does nothing";
    s.gameplay->Rate_us("no");
    EXPECT_FALSE(s.ratePop->activeSelf());
    EXPECT_EQ(f.store().getString(keys::rate_us), "");
    EXPECT_FALSE(f.logContains("market://"));

    s.ratePop->setActive(true);
    s.gameplay->Rate_us("yes");
    EXPECT_FALSE(s.ratePop->activeSelf());
    EXPECT_EQ(f.store().getString(keys::rate_us), "true");
    EXPECT_EQ(f.log().count(eng::LogLevel::Error), 0u);
}

// The package id comes from the scene: only the game's own store page may be opened from it.
TEST_F(GamePlayTest, RatingPromptOpensOnlyTheGamesOwnStorePage) {
    struct Case {
        const char* packageId;
        bool opened;
    };
    const Case cases[] = {
        {"com.airportparking.game", true},
        {"com.other.game", false},
        {"com.airportparking.game/../evil", false},
        {"", false},
    };
    startLevel(2);
    f.engine.addService(
        std::shared_ptr<eng::Platform>(eng::Platform::create({.headless = true}, f.engine.log())));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packageId);
        // Emptied for each row, so the counts below cover this package id alone; the prompt is
        // shown again because the row before closed it.
        f.log().clear();
        s.gameplay->packageId = c.packageId;
        s.ratePop->setActive(true);
        s.gameplay->Rate_us("yes");
        const std::string url = std::string("market://details?id=") + c.packageId;
        EXPECT_EQ(f.infos("open url: " + url), c.opened ? 1u : 0u);
        EXPECT_EQ(f.log().count(eng::LogLevel::Error), c.opened ? 0u : 1u);
        EXPECT_FALSE(s.ratePop->activeSelf()) << "the answer is taken either way";
    }
}

TEST_F(GamePlayTest, ControlForwardsTheSchemeToTheLiveControls) {
    startLevel(1);
    auto& kit = kits::CarKitSettings::of(f.engine);
    s.gameplay->Control("tilt");
    EXPECT_TRUE(kit.useAccelerometerAsSteer);
    EXPECT_FALSE(kit.useSteeringWheelAsSteer);
}

TEST_F(GamePlayTest, TiltCalibrationStoresTheAccelerationsY) {
    auto& input = f.engine.addService(std::make_shared<eng::Input>());
    startLevel(5);
    // The three parts all differ, so storing x or z in place of y would show.
    input.injectTilt({0.1f, -0.62f, -0.78f});
    s.gameplay->Aeroplane_postion();
    EXPECT_FLOAT_EQ(f.store().getFloat(keys::TiltAdjustValue), -0.62f);
}

// A bad stored level must not stop the level from being played or from ending.
class BadLevel : public GamePlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(BadLevel, IsLoggedAndTheLevelStillStartsAndEnds) {
    // A value no level start would write by chance: a level outside the table must leave it as it
    // was.
    f.store().setInt(keys::level_coins, 77);
    startLevel(GetParam());
    EXPECT_EQ(game::GamePlay::instance(f.engine).get(), s.gameplay);
    EXPECT_EQ(f.store().getInt(keys::level_coins), 77) << "no reward of its own to store";
    EXPECT_TRUE(f.logContains("field 'level_coins' index"));
    // The same idea for the panel: with no reward to show, the text is not written at all, while
    // the panel and the freeze still come.
    s.reward->text = "-";
    s.gameplay->GameComplete_function();
    EXPECT_EQ(s.reward->text, "-");
    EXPECT_TRUE(s.complete->activeSelf());
    f.run(1.05);
    EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
}
// Levels 1 to 6 are valid, so 0 and 7 lie just outside each end, and -1 covers a negative number.
INSTANTIATE_TEST_SUITE_P(OutOfRange, BadLevel, ::testing::Values(0, 7, -1));

// No end call checks whether the level has already ended. Each one shows its panel, asks for its
// ad and starts its own freeze, so whoever calls them must see to it that only one end is
// reported.
TEST_F(GamePlayTest, EachEndCallRepeatsItsStepsAndBothPanelsCanShow) {
    startLevel(1);
    s.gameplay->GameComplete_function();
    s.gameplay->GameFail_function();
    EXPECT_TRUE(s.complete->activeSelf());
    EXPECT_TRUE(s.fail->activeSelf());
    EXPECT_EQ(ads("ShowLumen"), 1u);
    EXPECT_EQ(ads("ShowInterstitial"), 1u);
    EXPECT_EQ(f.engine.runningSequences(), 2u) << "one freeze each";
}

} // namespace
