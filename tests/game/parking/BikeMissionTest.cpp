/*
 * Rides both bikes through the parking levels and compares what the zone does with expected lists
 * of events, in order. A body staying in the zone fills a bar, and the 200th stay triggers the
 * hand-over. Levels 2 and 4 pay at that first hand-over; levels 1, 3 and 6 first swap the bike in
 * a timed sequence, then need a second full bar. Other tests check progress keys, waiting times,
 * and what still happens when an object or a template is missing. The bike and level are stored
 * before the scene is built, and rewards are replaced before the first frame.
 */
#include "../../fixtures/StepOutcome.h"
#include "../../fixtures/bike/BikeScene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using biketest::BikeEngine;
using biketest::BikeScene;
using Events = std::vector<std::string>;
using stepoutcome::sameOutcome;

namespace {

// Level rewards that no fixed amount shares, so the trace tells which one was paid.
const eng::List<int> kRewards = {111, 222, 333, 444, 0, 666};

// Each test gets its own engine and scene. The scene is not built until startLevel, so members of
// s such as zone are to be used only after that call.
class BikeMissionTest : public ::testing::Test {
  protected:
    BikeEngine f;
    BikeScene s;

    // The order matters: the choice goes into the store before the build, and level_coins can be
    // replaced only once the build has made the gameplay object. The list is indexed by level - 1,
    // so level 3 pays 333 where it is used.
    void startLevel(int bike, int level, const char* freeTime = "time") {
        f.chooseBike(bike, level, freeTime);
        s.build(f);
        s.gameplay.gameplay->level_coins = kRewards;
        f.frames(1);
    }
    // Fills the bar to its 200th stay and returns what the hand-over did, in order.
    Events park() {
        // Counts on an empty bar. Any stays left over would complete it within these 199, and the
        // reset would then wipe out the events the caller wants.
        s.stay(f, 199);
        s.trace->reset();
        s.stay(f);
        s.trace->sweep();
        return s.trace->events;
    }
    // What happens during the next seconds of play.
    Events play(double seconds) {
        // Forgets earlier events first, so the result covers only this stretch of time.
        s.trace->reset();
        f.run(seconds);
        s.trace->sweep();
        return s.trace->events;
    }
    int coins() { return f.store().getInt(keys::Game_coins); }
    // Every error and trace line but the zone's own tag lines.
    std::vector<std::string> errors() {
        // Scripted trace lines such as "door close" pass this filter, so callers must expect them
        // next to real errors.
        std::vector<std::string> out;
        for (const auto& e : f.log().entries())
            if (e.level != eng::LogLevel::Info && e.level != eng::LogLevel::Warning &&
                !e.text.starts_with("player tag=="))
                out.push_back(e.text);
        return out;
    }
};

// On levels 2 and 4 the reward and completion are in the first list, and the between and second
// lists are not read.
struct Course {
    int bike;
    int level;
    Events first;   // the first full bar
    Events between; // the 3.5 s after it
    Events second;  // the second full bar, on two-stage levels
    Events after;   // the 3.5 s after the last parking
};
// Lets GoogleTest name the failing row; without it the parameter would be printed as raw bytes. It
// must stay in Course's namespace to be found.
std::ostream& operator<<(std::ostream& os, const Course& c) {
    return os << "bike " << c.bike << " level " << c.level;
}

class BikeMissionCourse : public BikeMissionTest, public ::testing::WithParamInterface<Course> {};

TEST_P(BikeMissionCourse, EveryBlockHasItsOutcome) {
    const Course& c = GetParam();
    startLevel(c.bike, c.level);
    // Progress 0 and a new level: every step that may be taken is taken.
    EXPECT_TRUE(sameOutcome(park(), c.first));
    // Only these levels have a second stage. The 3.5 s outlast the sequence's longest wait of
    // three seconds, so its events are all in before the next bar is filled.
    if (c.level == 1 || c.level == 3 || c.level == 6) {
        EXPECT_TRUE(sameOutcome(play(3.5), c.between));
        // The sequence sets this flag, and the second parking depends on it.
        EXPECT_TRUE(s.zone->Parking_True);
        EXPECT_TRUE(sameOutcome(park(), c.second));
    }
    EXPECT_TRUE(sameOutcome(play(3.5), c.after));
    // Counted at the very end, so a level that completed twice, once per stage, would fail here.
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_TRUE(s.zone->one_timecal);
    // Level 4's parking also turns the truck's camera to its next view.
    EXPECT_EQ(s.rig->view() != kits::CameraView::Chase, c.level == 4);
    // The expected order counts too: level 4 logs its number at the parking and the door line
    // three seconds later.
    std::vector<std::string> reported;
    if (c.level == 4)
        reported.push_back("4");
    if (c.level == 3 || c.level == 4)
        reported.push_back("door close");
    EXPECT_EQ(errors(), reported) << "nothing else is reported";
}

// Used for the oil truck level by both bikes; these events come during the wait after the last
// parking, not at the parking itself.
const Events kDoorCloses = {"log:door close", "+Complete_panel"};
// Level 3's second stage raises the blackout again; it is down before the door closes.
const Events kBlackoutThenDoorCloses = {"-BlackScreen", "log:door close", "+Complete_panel"};

// In the lists + and - mean switched on and off, x an object gone and * a new one. Bike 1 is paid
// fixed sums, 1000 times the level up to level 4 and 10000 on level 6, while bike 2 is paid from
// kRewards. The progress key reads 1 on whichever level because it rises by one from 0; level 6
// leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    Levels, BikeMissionCourse,
    ::testing::Values(
        Course{1,
               1,
               // Bike 1 leaves the chase camera on, so switching it on changes nothing.
               {"+BlackScreen", "-Mini_map", "-Parking_bar", "xPlayerBike", "*DummyBike1"},
               {"*FreshBike1", "+Mini_map", "-BlackScreen"},
               // Bike 1 leaves the bar up behind the complete panel.
               {"bike_one_level=1", "coins+1000", "-Bike_control", "-Mini_map", "+Complete_panel"},
               {}},
        Course{
            2,
            1,
            {"-Mini_map", "+BlackScreen", "-Parking_bar", "-chase", "xPlayerBike", "*DummyBike2"},
            {"*FreshBike2", "+Mini_map", "+chase", "-BlackScreen"},
            {"bike_two_level=1", "coins+111", "-Mini_map", "-Parking_bar", "-Bike_control",
             "+Complete_panel"},
            {}},
        Course{1,
               2,
               {"bike_one_level=1", "coins+2000", "-Mini_map", "-Parking_bar", "-Kit_control",
                "+Complete_panel", "+Rate_us"},
               {},
               {},
               {}},
        Course{2,
               2,
               {"bike_two_level=1", "coins+222", "-Mini_map", "-Parking_bar", "-Kit_control",
                "+Complete_panel", "+Rate_us"},
               {},
               {},
               {}},
        Course{1,
               3,
               {"+BlackScreen", "-Parking_bar", "-Mini_map", "-chase", "xParkedDummy",
                "xPlayerBike", "*AirportDummy1"},
               {"*AirportBike1", "-BlackScreen", "+Mini_map", "+chase"},
               {"bike_one_level=1", "coins+3000", "-Mini_map", "+camera", "+BlackScreen",
                "-Bike_control", "-Parking_bar", "xCargoramp", "+cargodoor"},
               kBlackoutThenDoorCloses},
        Course{2,
               3,
               {"-Mini_map", "+BlackScreen", "-Parking_bar", "-chase", "xParkedDummy",
                "xPlayerBike", "*AirportDummy2"},
               {"*AirportBike2", "-BlackScreen", "+Mini_map", "+chase"},
               {"bike_two_level=1", "coins+333", "-Mini_map", "+camera", "+BlackScreen",
                "-Bike_control", "-Parking_bar", "xCargoramp", "+cargodoor"},
               kBlackoutThenDoorCloses},
        // The oil truck level: the zone's start already removed the ramp and the chase camera.
        Course{1,
               4,
               {"bike_one_level=1", "coins+4000", "-Mini_map", "-Parking_bar", "-Kit_control",
                "-Plane_timer"},
               {},
               {},
               kDoorCloses},
        Course{2,
               4,
               {"bike_two_level=1", "coins+444", "-Mini_map", "-Parking_bar", "-Kit_control",
                "-Plane_timer"},
               {},
               {},
               kDoorCloses},
        // Bike 1 keeps the radar through the port's first stage.
        Course{1,
               6,
               {"+BlackScreen", "-Parking_bar", "-chase", "xParkedDummy", "xPlayerBike",
                "*PortDummy1"},
               {"*PortBike1", "+chase", "-BlackScreen"},
               {"coins+10000", "-Mini_map", "-Bike_control", "-Parking_bar", "+Complete_panel"},
               {}},
        Course{2,
               6,
               {"-Mini_map", "+BlackScreen", "-Parking_bar", "-chase", "xParkedDummy",
                "xPlayerBike", "*PortDummy2"},
               {"*PortBike2", "+chase", "-BlackScreen", "+Mini_map"},
               {"coins+666", "-Mini_map", "-Bike_control", "-Parking_bar", "+Complete_panel"},
               {}}));

// Plays a level through with a body standing in the zone the whole time.
void playThrough(BikeEngine& f, BikeScene& s, int level) {
    // The 1.5 s cover the roughly one second until the second stage opens. The closing 3.5 s cover
    // the three-second wait before the cargo plane's level completes.
    s.stay(f, 200);
    if (level == 1 || level == 3 || level == 6) {
        f.run(1.5);
        s.stay(f, 200);
    }
    f.run(3.5);
}

// The before and after values are those of the ridden bike's key; the other bike's key must stay
// 0.
struct Progress {
    int level;
    const char* freeTime;
    const char* videoUnlock;
    int before;
    int after;
};
class BikeProgressStep : public BikeMissionTest, public ::testing::WithParamInterface<Progress> {};

// Both bikes play every row, each with an engine and scene of its own instead of the fixture's, so
// that no key or coin carries over from one to the other.
TEST_P(BikeProgressStep, RaisesTheRiddenBikesKeyOnlyInTimedPlayOfANewLevel) {
    const Progress& c = GetParam();
    for (int bike : {1, 2}) {
        SCOPED_TRACE("bike " + std::to_string(bike));
        BikeEngine engine;
        BikeScene scene;
        const char* key = bike == 1 ? keys::bike_one_level : keys::bike_two_level;
        const char* other = bike == 1 ? keys::bike_two_level : keys::bike_one_level;
        // Written before the build and the first frame, so the level starts with this progress
        // already stored.
        engine.store().setInt(key, c.before);
        engine.store().setString(keys::video_unlock, c.videoUnlock);
        engine.chooseBike(bike, c.level, c.freeTime);
        scene.build(engine);
        engine.frames(1);
        playThrough(engine, scene, c.level);
        EXPECT_EQ(scene.completions(engine), 1u) << "the level completes either way";
        // The rewards are not replaced in this test, so only a positive amount is checked.
        EXPECT_GT(engine.store().getInt(keys::Game_coins), 0) << "and pays either way";
        EXPECT_EQ(engine.store().getInt(key), c.after);
        EXPECT_EQ(engine.store().getInt(other), 0);
    }
}
// A level is new while the key is below it: level 3 at 2 moves to 3, level 2 at 4 stays. An empty
// video note does not block the step, as "true" does. The level 6 row at 5 would give 6 if that
// level took a step.
INSTANTIATE_TEST_SUITE_P(
    Cases, BikeProgressStep,
    ::testing::Values(Progress{1, "time", "false", 0, 1}, Progress{2, "time", "", 1, 2},
                      Progress{3, "time", "false", 2, 3}, Progress{4, "time", "false", 3, 4},
                      // Every bike level heeds the video note, level 2 included.
                      Progress{1, "time", "true", 0, 0}, Progress{2, "time", "true", 1, 1},
                      Progress{3, "time", "true", 2, 2}, Progress{4, "time", "true", 3, 3},
                      Progress{3, "free", "false", 2, 2}, Progress{2, "time", "false", 4, 4},
                      // Level 6 takes no step for either bike.
                      Progress{6, "time", "false", 5, 5}, Progress{6, "time", "false", 4, 4}));

// The two runs bracket the one-second wait: at 0.98 s the second stage is still closed, at 1.02 s
// it is open.
TEST_F(BikeMissionTest, TheFreshBikeIsTheChosenOneAtItsTemplatesPlace) {
    startLevel(2, 3);
    s.stay(f, 200);
    f.run(0.98);
    EXPECT_FALSE(s.zone->Parking_True);
    f.run(0.04);
    EXPECT_TRUE(s.zone->Parking_True);
    eng::GameObject* fresh = nullptr;
    // Other objects carry the Player tag too, such as the body in the zone, so the name prefix
    // picks out the bike.
    for (eng::GameObject* o : f.engine.findAllWithTag("Player"))
        if (o->name().starts_with("AirportBike")) {
            EXPECT_EQ(fresh, nullptr) << "one fresh bike";
            fresh = o;
        }
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "AirportBike2");
    // The list starts at 0, so bike 2 is at index 1. The place is compared with the template's own
    // and not with fixed numbers, so moving it in the scene does not break the test.
    eng::GameObject* original = s.zone->AirportPlayer_bikes[1].get();
    EXPECT_EQ(fresh->transform().position(), original->transform().position());
    EXPECT_EQ(fresh->transform().rotation(), original->transform().rotation());
    // The bar has to be empty again, or the second stage would need fewer than 200 stays.
    EXPECT_EQ(s.zone->num, 0.0f);
}

// The radar time counts from the end of the 200th stay, not from the start of the level.
struct Comeback {
    int level;
    double radar; // seconds after the first stage
};
class BikeRadarComeback : public BikeMissionTest, public ::testing::WithParamInterface<Comeback> {};

// Bike 2 is ridden because bike 1 keeps the radar on through level 6's first stage, which would
// fail the ASSERT below. Both checks use times counted from the same parked moment, 0.03 s to
// either side of the expected one.
TEST_P(BikeRadarComeback, TheRadarReturnsAfterTheSequencesWaits) {
    const Comeback& c = GetParam();
    startLevel(2, c.level);
    s.stay(f, 200);
    const double parked = f.engine.time().time();
    ASSERT_FALSE(s.active("Mini_map"));
    f.runUntilGameTime(parked + c.radar - 0.03);
    EXPECT_FALSE(s.active("Mini_map"));
    f.runUntilGameTime(parked + c.radar + 0.03);
    EXPECT_TRUE(s.active("Mini_map"));
}
// On level 3 the radar returns two seconds after the second stage has opened, so the two waits are
// separate.
INSTANTIATE_TEST_SUITE_P(Levels, BikeRadarComeback,
                         ::testing::Values(Comeback{1, 1.0}, Comeback{3, 3.0}, Comeback{6, 3.0}));

// Coins are credited at the second hand-over itself, while the door animation, its log line and
// the completion wait three seconds. Checks at 2.97 s and 3.03 s enclose that moment.
TEST_F(BikeMissionTest, TheCargoPlaneClosesAndTheLevelCompletesThreeSecondsAfterTheLastParking) {
    startLevel(1, 3);
    s.stay(f, 200);
    f.run(1.5);
    s.stay(f, 200);
    const double parked = f.engine.time().time();
    EXPECT_EQ(coins(), 3000) << "paid at the parking";
    f.runUntilGameTime(parked + 2.97);
    EXPECT_FALSE(s.cargoAnimation->enabled());
    EXPECT_EQ(s.completions(f), 0u);
    f.runUntilGameTime(parked + 3.03);
    EXPECT_TRUE(s.cargoAnimation->enabled());
    EXPECT_EQ(f.traces("door close"), 1u);
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_TRUE(s.gameplay.complete->activeSelf());
}

// Kit_control is switched off before the complete panel is shown, so a completion proves that the
// block carries on past the failed step. The 400 stays would fill the bar twice, yet the coins
// must be paid once.
TEST_F(BikeMissionTest, AMissingSceneObjectCostsItsStepOnlyNotTheCompletion) {
    startLevel(2, 2);
    s.zone->Kit_control = nullptr;
    s.stay(f, 400);
    EXPECT_EQ(coins(), 222) << "credited once, although a step of the block failed";
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_EQ(errors().size(), 1u)
        << "one error, for the missing object: " << ::testing::PrintToString(errors());
}

// The list is emptied after the start but before the parking, so the copy step finds no template.
// The log must name the list, and the sequence must still open the second stage.
TEST_F(BikeMissionTest, AFirstStageWithoutItsTemplateStillBringsTheSecondStage) {
    startLevel(1, 6);
    s.zone->Portdumy_bikes.clear();
    s.stay(f, 200);
    EXPECT_TRUE(f.logContains("Portdumy_bikes"));
    f.run(1.5);
    EXPECT_TRUE(s.zone->Parking_True);
    EXPECT_NE(f.engine.findWithTag("Player"), nullptr);
}

// The number changes after the hand-over, so this covers the sequence reading it when it makes the
// fresh bike. Number 4 matches no bike: the second stage still opens, nothing is logged as an
// error.
TEST_F(BikeMissionTest, AnUnknownBikeNumberInTheSequenceCopiesNothing) {
    startLevel(1, 1);
    s.stay(f, 200);
    f.store().setInt(keys::Bike_number, 4);
    f.run(2.5);
    EXPECT_TRUE(s.zone->Parking_True);
    // The body in the zone carries the Player tag as well, so the search is expected to return
    // that body and not null.
    EXPECT_EQ(f.engine.findWithTag("Player"), &s.otherCollider->gameObject()) << "no fresh bike";
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

} // namespace
