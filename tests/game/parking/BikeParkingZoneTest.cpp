/*
 * Checks the bike parking zone on a scene built in code: what its start resets and shows, the
 * order in which the bar is filled and shown, level 5 landings, and the swap of the bike for a
 * dummy. The chosen bike, level and mode go into the store first, then the scene is built and one
 * frame runs, so that the zone has started before contacts are fed in. Contacts come through the
 * scene's stay and enter calls instead of real physics bodies. Results are read back from the
 * store, the active flags and the completion count.
 */
#include "../../fixtures/bike/BikeScene.h"

#include <gtest/gtest.h>

using biketest::BikeEngine;
using biketest::BikeScene;

namespace {

// Notes, on each change of the bar's slider, whether the bar was already showing.
class BarWatch : public eng::Behaviour {
  public:
    // The name given here is the one the slider test looks up to bind its callback, so the two
    // strings must match.
    static void describe(eng::Describe<BarWatch>& d) { d.op("Filled", &BarWatch::Filled); }
    void Filled(float value) {
        // Zero is skipped so that a reset of the slider would not be recorded as a fill and shift
        // the indexes the test reads.
        if (value > 0.0f)
            shownWhenFilled.push_back(bar->activeSelf());
    }
    // Not owned. It must be set before the slider first reports a positive value, because Filled
    // uses it without a null check.
    eng::GameObject* bar = nullptr;
    std::vector<bool> shownWhenFilled;
};

class BikeParkingZoneTest : public ::testing::Test {
  protected:
    // Declared before the scene so that it is destroyed after it; the scene is built into this
    // engine.
    BikeEngine f;
    BikeScene s;

    // The choice must be stored before the scene is built, and the one frame lets the zone start.
    // A test that needs to alter the scene before that start repeats these steps by hand.
    void startLevel(int bike, int level, const char* freeTime = "time") {
        f.chooseBike(bike, level, freeTime);
        s.build(f);
        f.frames(1);
    }
    int coins() { return f.store().getInt(keys::Game_coins); }
    bool gameplayComplete() { return s.gameplay.complete->activeSelf(); }
};

class BikeZoneStartOfEachLevel : public BikeParkingZoneTest,
                                 public ::testing::WithParamInterface<int> {};

TEST_P(BikeZoneStartOfEachLevel, PublishesTheZoneAndOnLevelFourShutsTheCargoPlane) {
    const int level = GetParam();
    f.chooseBike(2, level);
    s.build(f);
    s.zone->Parking_True = true; // as a scene file could leave them
    s.zone->one_timecal = true;
    // Switched off, like the two flags set above, so that the checks below prove the start changes
    // them and do not pass on defaults.
    s.radar.radar->setActive(false);
    f.frames(1);

    EXPECT_EQ(game::Bike_Parking::instance(f.engine).get(), s.zone);
    EXPECT_FALSE(s.zone->Parking_True);
    EXPECT_FALSE(s.zone->one_timecal);
    EXPECT_TRUE(s.radar.radar->activeSelf());
    EXPECT_TRUE(s.marker->enabled()) << "the zone shows on the radar";
    EXPECT_FALSE(s.point->destroyed());

    // Comparing with this flag checks both directions: the change happens on level 4 and is absent
    // on the other five levels.
    const bool oil = level == 4;
    EXPECT_EQ(s.gone("Maincamera"), oil) << "the truck brings its own camera rig";
    EXPECT_EQ(s.gone("Cargoramp"), oil);
    EXPECT_EQ(s.active("cargodoor"), oil);
    EXPECT_EQ(s.cargoAnimation->enabled(), oil);
    EXPECT_EQ(f.traces("4"), oil ? 1u : 0u);
    EXPECT_EQ(f.log().count(eng::LogLevel::Error), 0u) << "nothing is reported";
}
// Range leaves out its end, so this runs levels 1 to 6.
INSTANTIATE_TEST_SUITE_P(Levels, BikeZoneStartOfEachLevel, ::testing::Range(1, 7));

TEST_F(BikeParkingZoneTest, TheBarIsFilledBeforeItIsShown) {
    // The type has to be registered before the lookup below can find its operation.
    f.engine.registry().add<BarWatch>("BarWatch");
    startLevel(1, 2);
    // A slider of its own, outside the bar, so that it reports while the bar is hidden.
    eng::GameObject* watcher = f.object("BarWatch");
    auto* watch = f.add<BarWatch>(*watcher);
    watch->bar = s.props["Parking_bar"].get();
    auto* slider = f.add<eng::Slider>(*watcher);
    slider->setMaxValue(10.0f);
    slider->onValueChanged.target = watch;
    slider->onValueChanged.op =
        f.engine.registry().find(std::type_index(typeid(BarWatch)))->op("Filled");
    // Swapped in after the start frame, so the watch sees the fills of the two stays and nothing
    // from the start.
    s.zone->Parking_slider = slider;

    s.stay(f, 2);
    // Fatal on a mismatch, since the indexing below would otherwise run past the end.
    ASSERT_EQ(watch->shownWhenFilled.size(), 2u);
    EXPECT_FALSE(watch->shownWhenFilled[0]) << "the first fill comes before the bar is shown";
    EXPECT_TRUE(watch->shownWhenFilled[1]);
    EXPECT_TRUE(s.active("Parking_bar"));
}

// One landing: progress is the chosen bike's stored value before it, progressAfter the value
// expected once the plane is down.
struct Landing {
    int bike;
    const char* freeTime;
    int progress;
    const char* videoUnlock;
    int progressAfter;
};
class BikeLevelFiveLanding : public BikeParkingZoneTest,
                             public ::testing::WithParamInterface<Landing> {};

// Every landing of the chosen bike's plane completes level 5; only the progress step looks at
// the mode, the progress and the video note.
TEST_P(BikeLevelFiveLanding, CompletesOncePaysNothingAndTakesTheProgressStep) {
    const Landing& c = GetParam();
    const char* key = c.bike == 1 ? keys::bike_one_level : keys::bike_two_level;
    const char* otherKey = c.bike == 1 ? keys::bike_two_level : keys::bike_one_level;
    f.store().setInt(key, c.progress);
    f.store().setString(keys::video_unlock, c.videoUnlock);
    startLevel(c.bike, 5, c.freeTime);

    // The other collider goes first to show that entering the zone is not enough; the count moves
    // when the body collider follows.
    s.enter(f, *s.otherCollider);
    EXPECT_EQ(s.completions(f), 0u);
    s.enter(f, *s.bodyCollider);
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_TRUE(gameplayComplete());
    EXPECT_EQ(f.store().getInt(key), c.progressAfter);
    EXPECT_EQ(f.store().getInt(otherKey), 0);
    EXPECT_EQ(coins(), 0) << "the landing pays nothing";
    EXPECT_TRUE(s.active("Rate_us"));

    // A second body collider of the same plane, or a bounce back in.
    s.enter(f, *s.bodyCollider);
    EXPECT_EQ(s.completions(f), 1u);
}
// The rows in turn: 4 steps to 5; 5 stays, being there already; a video note of "true" holds the
// step back; so does free mode; and 2 becomes 3, which shows that the step adds one and does not
// jump to the level number.
INSTANTIATE_TEST_SUITE_P(Cases, BikeLevelFiveLanding,
                         ::testing::Values(Landing{1, "time", 4, "false", 5},
                                           Landing{2, "time", 5, "false", 5},
                                           Landing{1, "time", 4, "true", 4},
                                           Landing{2, "free", 4, "", 4},
                                           Landing{1, "time", 2, "", 3}));

TEST_F(BikeParkingZoneTest, ALevelFiveLandingAsksForNoRatingOnceRated) {
    f.store().setString(keys::rate_us, "true");
    startLevel(2, 5);
    s.enter(f, *s.bodyCollider);
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_FALSE(s.active("Rate_us"));
}

TEST_F(BikeParkingZoneTest, OnlyTheChosenBikeOnLevelFiveLands) {
    startLevel(1, 3);
    // The stored level is changed without rebuilding the scene, so the zone has to judge by the
    // store at the moment of contact. Levels 0 and 7 lie just outside the playable 1 to 6.
    for (int level : {1, 2, 3, 4, 6, 0, 7}) {
        f.store().setInt(keys::Level_Number, level);
        s.enter(f, *s.bodyCollider);
    }
    // With level 5 in place the wrong mode is the sole reason to refuse. The mode is then put
    // back, so that the next refusal rests on bike number 3 alone.
    f.store().setInt(keys::Level_Number, 5);
    f.store().setString(keys::Mode, "car");
    s.enter(f, *s.bodyCollider);
    f.store().setString(keys::Mode, "bike");
    f.store().setInt(keys::Bike_number, 3);
    s.enter(f, *s.bodyCollider);
    EXPECT_EQ(s.completions(f), 0u);
    EXPECT_FALSE(s.zone->one_timecal);
}

TEST_F(BikeParkingZoneTest, ABikeOnItsWayOutNeitherParksNorShowsTheBarAgain) {
    startLevel(1, 1);
    eng::GameObject* bike = s.props["PlayerBike"].get();
    // A child of the bike, so that destroying the bike takes this collider's object with it.
    eng::GameObject* bikeBody = f.object("BikeBody", bike);
    bikeBody->setTag("body");
    auto* collider = f.add<eng::BoxCollider>(*bikeBody);
    s.stay(f, *collider, 200); // the first stage swaps the bike for a dummy ...
    EXPECT_FALSE(s.active("Parking_bar"));
    s.stay(f, *collider, 3); // ... and later physics steps of the frame still see its body
    EXPECT_FALSE(s.active("Parking_bar"))
        << "a destroyed body never leaves, so nothing would hide it";
    // Still zero after three more steps, so the leftover body adds nothing towards the second
    // parking.
    EXPECT_EQ(s.zone->num, 0.0f);
}

} // namespace
