// What the car and the motorbike parking zones do alike with their bar: it hands over at the
// 200th stay of a body and credits once however long it stays full, every stay logs the tag
// but only a body parks, leaving empties the bar, a full bar with no vehicle of the zone's
// kind hands over to nothing, and level 5's bar changes nothing. Each zone's own ways are in
// its own test.
#include "../../fixtures/bike/BikeScene.h"
#include "../../fixtures/car/CarScene.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Everything the shared tests need to know about one zone. They reach these names through the type
// parameter, so both zone structs must offer the same set, or the tests do not compile.
struct CarZone {
    using Engine = cartest::CarEngine;
    using Scene = cartest::CarScene;
    static constexpr const char* kMode = values::Car;
    static constexpr const char* kOtherMode = values::Bike;
    static constexpr const char* kNumberKey = keys::Car_number;
    // The vehicle that pays a fixed 2000 on level 2, and the key of its progress.
    static constexpr int kFixedPayer = 2;
    static constexpr const char* kProgressKey = keys::car_two_level;
    static void choose(Engine& f, int vehicle, int level) { f.choose(vehicle, level); }
    static bool barShown(Scene& s) { return s.props["parking_bar"]->activeSelf(); }
    // The zone's own flag, false after the start and still false when a full bar had nothing to
    // hand over.
    static bool handedOver(Scene& s) { return s.zone->OneTimeRun; }
};

struct BikeZone {
    using Engine = biketest::BikeEngine;
    using Scene = biketest::BikeScene;
    static constexpr const char* kMode = values::Bike;
    static constexpr const char* kOtherMode = values::Car;
    static constexpr const char* kNumberKey = keys::Bike_number;
    // Here it is vehicle 1, while the car zone uses 2; the shared tests expect exactly 2000 coins
    // and so must start with this one.
    static constexpr int kFixedPayer = 1;
    static constexpr const char* kProgressKey = keys::bike_one_level;
    static void choose(Engine& f, int vehicle, int level) { f.chooseBike(vehicle, level); }
    static bool barShown(Scene& s) { return s.active("Parking_bar"); }
    static bool handedOver(Scene& s) { return s.zone->one_timecal; }
};

// Instantiated once for each zone. The base class depends on the type parameter, so test bodies
// reach its members through this->.
template <class Zone> class ZoneBarTest : public ::testing::Test {
  protected:
    typename Zone::Engine f;
    typename Zone::Scene s;

    void startLevel(int vehicle, int level) {
        Zone::choose(f, vehicle, level);
        s.build(f);
        f.frames(1);
    }
    int coins() { return f.store().getInt(keys::Game_coins); }
    bool barShown() { return Zone::barShown(s); }
};

using Zones = ::testing::Types<CarZone, BikeZone>;
// GoogleTest calls GetName for each type and puts the result in the test's name in place of a bare
// index. Whatever is not CarZone is called "Bike", so a third zone would need its own branch.
class ZoneNames {
  public:
    template <class T> static std::string GetName(int) {
        return std::is_same_v<T, CarZone> ? "Car" : "Bike";
    }
};
TYPED_TEST_SUITE(ZoneBarTest, Zones, ZoneNames);

TYPED_TEST(ZoneBarTest, HandsOverAtThe200thStayAndCreditsOnceHoweverLongItStaysFull) {
    auto& f = this->f;
    auto& s = this->s;
    this->startLevel(TypeParam::kFixedPayer, 2);
    s.stay(f, 199);
    EXPECT_TRUE(this->barShown());
    // Each stay adds 0.05, so 199 of them reach about 9.95 and the 200th fills the bar to 10.
    EXPECT_LT(s.slider->value(), 10.0f);
    EXPECT_EQ(this->coins(), 0);
    EXPECT_EQ(s.completions(f), 0u);

    s.stay(f);
    EXPECT_EQ(s.slider->value(), 10.0f);
    EXPECT_EQ(this->coins(), 2000);
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_FALSE(this->barShown());

    s.stay(f, 1000);
    EXPECT_EQ(this->coins(), 2000);
    EXPECT_EQ(s.completions(f), 1u);
    // The level played is 2 but progress reads 1, so it is not the level number that is stored;
    // the 1000 extra stays must not raise it either.
    EXPECT_EQ(f.store().getInt(TypeParam::kProgressKey), 1);
    EXPECT_FALSE(this->barShown()) << "a completed level shows no bar again";
    // 1200 stays at 0.05 come to about 60, well clear of 50 despite rounding; a fill that stopped
    // at the slider's 10 would fail here.
    EXPECT_GT(s.zone->num, 50.0f) << "the fill still grows";
}

TYPED_TEST(ZoneBarTest, EveryStayLogsTheTagButOnlyABodyParks) {
    auto& f = this->f;
    auto& s = this->s;
    this->startLevel(TypeParam::kFixedPayer, 2);
    // The tag of a vehicle's root object, not of its body: it is logged, but must not fill the
    // bar.
    s.otherCollider->gameObject().setTag("Player");
    s.stay(f, *s.otherCollider, 300);
    s.exit(f, *s.otherCollider);
    s.enter(f, *s.otherCollider);
    EXPECT_EQ(f.traces("player tag==Player"), 301u) << "300 stays and one exit; entry logs nothing";
    EXPECT_FALSE(this->barShown());
    EXPECT_EQ(s.zone->num, 0.0f);
    EXPECT_EQ(this->coins(), 0);

    s.stay(f);
    EXPECT_EQ(f.traces("player tag==body"), 1u);
}

TYPED_TEST(ZoneBarTest, LeavingEmptiesTheBarAndTheNextVisitStartsAfresh) {
    auto& f = this->f;
    auto& s = this->s;
    this->startLevel(TypeParam::kFixedPayer, 2);
    // Three quarters of a bar, about 7.5. If leaving kept it, the second visit would pay at its
    // 50th stay instead of its 200th.
    s.stay(f, 150);
    s.exit(f, *s.bodyCollider);
    EXPECT_FALSE(this->barShown());
    EXPECT_EQ(s.zone->num, 0.0f);
    EXPECT_EQ(s.slider->value(), 0.0f);
    s.stay(f);
    EXPECT_FLOAT_EQ(s.slider->value(), 0.05f);
    // With the single stay above this makes 199, one short of full.
    s.stay(f, 198);
    EXPECT_EQ(this->coins(), 0) << "a fresh visit needs its own 200 steps";
    s.stay(f);
    EXPECT_EQ(this->coins(), 2000);
}

TYPED_TEST(ZoneBarTest, AFullBarWithoutAVehicleOfItsKindHandsOverToNothing) {
    // The first two cases have a valid vehicle number but the wrong mode; the last two have the
    // right mode but a number on either side of the valid 1 and 2.
    const std::pair<const char*, int> cases[] = {
        {TypeParam::kOtherMode, 1}, {"store", 2}, {TypeParam::kMode, 0}, {TypeParam::kMode, 3}};
    for (const auto& [mode, number] : cases) {
        SCOPED_TRACE(std::string(mode) + " " + std::to_string(number));
        // A new engine and scene for each case, so no coins, completions or flags carry over; the
        // fixture's own pair stays unbuilt in this test.
        typename TypeParam::Engine f;
        typename TypeParam::Scene s;
        TypeParam::choose(f, 1, 2);
        // Overwrites what choose has just stored, and does so before the build, so the zone starts
        // with the mismatched values.
        f.store().setString(keys::Mode, mode);
        f.store().setInt(TypeParam::kNumberKey, number);
        s.build(f);
        f.frames(1);
        s.stay(f, 400);
        EXPECT_EQ(f.store().getInt(keys::Game_coins), 0);
        EXPECT_EQ(s.completions(f), 0u);
        EXPECT_FALSE(TypeParam::handedOver(s));
    }
}

TYPED_TEST(ZoneBarTest, AFullBarOnLevelFiveChangesNothing) {
    auto& f = this->f;
    auto& s = this->s;
    this->startLevel(1, 5);
    // 300 stays are more than the 200 that complete a parking level, so the bar has been full for
    // a while when nothing is found changed.
    s.stay(f, 300);
    EXPECT_EQ(s.completions(f), 0u);
    EXPECT_FALSE(TypeParam::handedOver(s));
    EXPECT_EQ(this->coins(), 0);
}

} // namespace
