/*
 * Drives the car game's parking zone by raising its trigger events by hand, then reads the result
 * back from the store, the log and the scene objects. A test first chooses car and level, builds
 * the scene and runs one frame, so the zone has started before a stay or an entry reaches it.
 * Parking levels complete when stays have filled the bar, level 5 when a body enters. The last
 * test leaves the fixture aside and lets a real physics world raise the stays.
 */
#include "../../fixtures/car/CarScene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/minimap/MapMarker.h"

#include <gtest/gtest.h>

#include <ostream>

using cartest::CarEngine;
using cartest::CarScene;

namespace {

class ParkingZoneTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the scene goes while the engine it was built on
    // still exists.
    CarEngine f;
    CarScene s;

    // Keys that must already be there when the zone starts, such as earlier progress, have to be
    // stored before this call.
    void startLevel(int car, int level, bool withPlayer = true) {
        f.choose(car, level);
        s.build(f, withPlayer);
        f.frames(1);
    }
    int coins() { return f.store().getInt(keys::Game_coins); }
};

TEST_F(ParkingZoneTest, StartPublishesTheZoneAndFindsTheCreatedCars) {
    startLevel(1, 1);
    auto& z = *s.zone;
    EXPECT_EQ(game::Parking_fristCar::instance(f.engine).get(), s.zone);
    EXPECT_FALSE(z.car_parking);
    EXPECT_FALSE(z.OneTimeRun);
    EXPECT_TRUE(s.radar.radar->activeSelf());
    EXPECT_TRUE(s.point->getComponent<game::MapMarker>()->enabled()) << "the zone shows on the radar";
    EXPECT_FALSE(s.point->destroyed());
    EXPECT_EQ(z.player_destroy.get(), s.props["PlayerCar"].get());
    EXPECT_EQ(z.Dumy.get(), s.props["ParkedDummy"].get());
    EXPECT_EQ(f.log().count(eng::LogLevel::Error), 0u);
}

TEST_F(ParkingZoneTest, LevelFourOpensWithTheCargoDoorShut) {
    startLevel(1, 4);
    EXPECT_TRUE(s.cargoAnimation->enabled());
    // An entry of props reads as false once its object is destroyed, so it is tested directly; an
    // object that is only hidden is asked for activeSelf.
    EXPECT_FALSE(s.props["cargo_ramp"]) << "destroyed";
    EXPECT_TRUE(s.props["cargo_Door"]->activeSelf());
}

TEST_F(ParkingZoneTest, LevelFiveHandsTheViewToTheCargoPlane) {
    startLevel(2, 5);
    EXPECT_FALSE(s.props["Kit_Canvas"]->activeSelf());
    EXPECT_FALSE(s.props["Kit_Camera"]) << "destroyed";
    EXPECT_FALSE(s.props["maincamera"]) << "destroyed";
    EXPECT_TRUE(s.props["cargo_ramp"]) << "the ramp belongs to levels 3 and 4";
}

TEST_F(ParkingZoneTest, TwoBodiesFillTheBarTwiceAsFast) {
    startLevel(2, 2);
    eng::GameObject* second = f.object("SecondBody");
    second->setTag("body");
    auto* secondCollider = f.add<eng::BoxCollider>(*second);
    // Both colliders count towards the same 200 stays: 99 rounds give 198, the next stay makes 199
    // and still pays nothing, and the second body's stay is the 200th.
    for (int step = 0; step < 99; ++step) {
        s.stay(f);
        s.stay(f, *secondCollider);
    }
    s.stay(f);
    EXPECT_EQ(coins(), 0);
    s.stay(f, *secondCollider);
    EXPECT_EQ(coins(), 2000) << "full in the 100th physics step";
}

TEST_F(ParkingZoneTest, ALevelFiveLandingCompletesOnceAndAsksForARating) {
    f.store().setInt(keys::car_one_level, 4);
    startLevel(1, 5);
    // This collider is no body, so its entry must not count as a landing.
    s.enter(f, *s.otherCollider);
    EXPECT_EQ(s.completions(f), 0u);
    s.enter(f, *s.bodyCollider);
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_EQ(f.store().getInt(keys::car_one_level), 5);
    EXPECT_EQ(coins(), 0) << "the landing pays nothing";
    EXPECT_TRUE(s.props["Rate_us"]->activeSelf());

    // A second body collider of the same plane, or a bounce back in.
    s.enter(f, *s.bodyCollider);
    EXPECT_EQ(s.completions(f), 1u);
}

TEST_F(ParkingZoneTest, ALevelFiveLandingCountsInFreePlayAndOnReplays) {
    // Progress already stands at 5, so the replay must count as a completion without raising it to
    // 6.
    f.store().setInt(keys::car_two_level, 5);
    f.store().setString(keys::rate_us, "true");
    f.choose(2, 5, "free");
    s.build(f);
    f.frames(1);
    s.enter(f, *s.bodyCollider);
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_EQ(f.store().getInt(keys::car_two_level), 5);
    EXPECT_FALSE(s.props["Rate_us"]->activeSelf()) << "already rated";
}

TEST_F(ParkingZoneTest, ACarOnItsWayOutDoesNotParkAgainInTheSameFrame) {
    startLevel(1, 1);
    eng::GameObject* car = s.props["PlayerCar"].get();
    eng::GameObject* carBody = f.object("CarBody", car);
    carBody->setTag("body");
    auto* collider = f.add<eng::BoxCollider>(*carBody);
    s.stay(f, *collider, 200); // the first stage swaps the car for a dummy ...
    s.stay(f, *collider, 3);   // ... and later physics steps of the frame still see its body
    int dummies = 0;
    for (const auto& o : f.engine.scene().objects()) dummies += o->name() == "DummyCar1" && !o->destroyed();
    EXPECT_EQ(dummies, 1);
    // The fresh car arrives with a delay. A second handover would have ordered a second one, and
    // this run is long enough for it to show in the count below.
    f.run(1.5);
    int fresh = 0;
    for (const auto& o : f.engine.scene().objects()) fresh += o->name() == "FreshCar1";
    EXPECT_EQ(fresh, 1);
}

TEST_F(ParkingZoneTest, AMissingSceneObjectCostsItsStepOnlyNotTheCompletion) {
    startLevel(1, 2);
    // Cleared only after the start frame, so the handover is what meets the empty field.
    s.zone->Kit_Canvas = nullptr;
    f.store().setInt(keys::level_coins, 2000);
    // Twice the 200 stays of a full bar: a handover that was repeated because one step failed
    // would pay 4000 and log a second error.
    s.stay(f, 400);
    EXPECT_EQ(coins(), 2000) << "credited once, although a step of the block failed";
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_TRUE(f.logContains("field 'Kit_Canvas' is not set"));
    EXPECT_EQ(f.log().count(eng::LogLevel::Error), 1u);
}

} // namespace

namespace {

// The zone in a real physics world: the stays come once per physics step, so a car that
// stands in the volume fills the bar in four seconds of game time.
TEST(ParkingZoneInTheWorld, ACarStandingInTheVolumeParksAfterFourSeconds) {
    CarEngine f;
    CarScene s;
    eng::PhysicsWorld::install(f.engine);
    f.choose(2, 2);
    s.build(f, false);
    f.build([&] {
        auto* volume = f.add<eng::BoxCollider>(*s.point);
        volume->setTrigger(true);
        volume->setSize({6, 4, 10});
        eng::GameObject* car = f.object("Truck");
        car->setTag("Player");
        // Kinematic, so gravity does not pull the car out of the volume while the bar fills.
        f.add<eng::Rigidbody>(*car)->isKinematic = true;
        eng::GameObject* body = f.object("Body", car);
        body->setTag("body");
        f.add<eng::BoxCollider>(*body)->setSize({2, 1.5f, 4});
    });
    // Markers of the fixture are far away; keep the point where the car is.
    s.points->setEnabled(false);
    f.frames(1);
    // 200 stays in four seconds mean 50 steps a second. At 3.95 s about 197 have come, too few to
    // pay; the 0.1 s run after the loop adds about five and passes 200.
    const double t0 = f.engine.time().fixedTime();
    while (f.engine.time().fixedTime() < t0 + 3.95) f.frames(1);
    EXPECT_EQ(f.store().getInt(keys::Game_coins), 0);
    f.run(0.1);
    EXPECT_EQ(f.store().getInt(keys::Game_coins), 2000);
    EXPECT_EQ(s.completions(f), 1u);
}

} // namespace
