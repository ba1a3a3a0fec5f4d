/*
 * Checks what follows a parking in game time: the fresh car one second after a first stage, and
 * the door and completion three seconds after the last parking of levels 3 and 4. park() fills the
 * bar and notes the game time, and until() runs on to a moment counted from that note. The tests
 * look just before and just after the expected moment, so an early or a late event fails.
 */
#include "../../fixtures/car/CarScene.h"

#include <gtest/gtest.h>

#include <ostream>

using cartest::CarEngine;
using cartest::CarScene;

namespace {

class MissionSequencesTest : public ::testing::Test {
protected:
    CarEngine f;
    CarScene s;
    // Game time of the latest park(), which until() counts from; it means nothing before the first
    // parking.
    double parkedAt = 0;

    void startLevel(int car, int level) {
        f.choose(car, level);
        s.build(f);
        f.frames(1);
    }
    // The stays come first, so the noted time is that of the step that filled the bar. Calling it
    // again moves the base to the newer parking.
    void park() {
        s.stay(f, 200);
        parkedAt = f.engine.time().time();
    }
    // Takes a moment after the parking, not a length of time: until(0.98) followed by until(1.02)
    // moves on by just 0.04 seconds.
    void until(double sinceParking) { f.runUntilGameTime(parkedAt + sinceParking); }
    // Returns the first match in the scene, or null. Destroyed objects are passed over because
    // they can still be listed. The scene keeps ownership of the result.
    eng::GameObject* copyNamed(const std::string& name) {
        for (const auto& o : f.engine.scene().objects())
            if (o->name() == name && !o->destroyed()) return o.get();
        return nullptr;
    }
};

struct FreshCarCase {
    int car;
    int level;
    const char* fresh;
    const char* dummy;
    // Whether the main camera is still on once the fresh car has arrived, which is expected on
    // level 6 and not on levels 1 and 3.
    bool mainCameraStays;
};
std::ostream& operator<<(std::ostream& o, const FreshCarCase& c) { return o << "car " << c.car << " level " << c.level; }
class FreshCar : public MissionSequencesTest, public ::testing::WithParamInterface<FreshCarCase> {};

TEST_P(FreshCar, ArrivesOneSecondOfGameTimeAfterTheFirstStage) {
    const FreshCarCase& c = GetParam();
    startLevel(c.car, c.level);
    park();
    eng::GameObject* dummy = copyNamed(c.dummy);
    ASSERT_TRUE(dummy) << "the dummy stands in at once";
    // Sought among the templates, which are kept apart from the scene's objects, so the copy is
    // compared with its source and not with itself.
    eng::GameObject* dummyTemplate = nullptr;
    for (const auto& t : f.engine.templates().objects())
        if (t->name() == c.dummy) dummyTemplate = t.get();
    EXPECT_EQ(dummy->transform().position(), dummyTemplate->transform().position());
    EXPECT_TRUE(s.props["blackimage"]->activeSelf());
    // The car's entry becomes empty after a further frame, so one is run before looking.
    f.frames(1);
    EXPECT_FALSE(s.props["PlayerCar"]) << "destroyed";

    until(0.98);
    EXPECT_FALSE(s.zone->car_parking);
    EXPECT_FALSE(copyNamed(c.fresh));

    // Frozen game time holds the sequence.
    f.engine.time().setTimeScale(0.0f);
    // Three seconds would be ample for the one-second wait, so a sequence that ignored the time
    // scale would bring the car here.
    f.run(3.0);
    EXPECT_FALSE(s.zone->car_parking);
    f.engine.time().setTimeScale(1.0f);

    // Still counted from the same parking, because the frozen stretch added nothing to game time.
    until(1.02);
    EXPECT_TRUE(s.zone->car_parking);
    eng::GameObject* fresh = copyNamed(c.fresh);
    ASSERT_TRUE(fresh);
    auto& z = *s.zone;
    // The fresh cars of levels 1, 3 and 6 come from three lists. The last branch takes any other
    // level as 6, so a row for a new level needs a branch here. Car numbers start at 1 and the
    // lists at 0.
    const auto& templates = c.level == 1 ? z.Player : c.level == 3 ? z.Airport_Player2 : z.Port_Player;
    EXPECT_EQ(fresh->transform().position(), templates[c.car - 1]->transform().position());
    EXPECT_EQ(fresh->transform().rotation(), templates[c.car - 1]->transform().rotation());
    EXPECT_TRUE(s.props["Kit_Camera"]->activeSelf());
    EXPECT_TRUE(s.props["Kit_Canvas"]->activeSelf());
    EXPECT_EQ(s.props["maincamera"]->activeSelf(), c.mainCameraStays);
    EXPECT_TRUE(s.props["Mini_map"]->activeSelf());
    EXPECT_EQ(z.num, 0.0f);
    EXPECT_EQ(s.slider->value(), 10.0f) << "the bar shows its old fill until the next stay";
    EXPECT_EQ(z.player_destroy.get(), nullptr);

    // One stay after the change starts a new fill at 10 / 200 = 0.05, which replaces the old full
    // bar.
    s.stay(f);
    EXPECT_FLOAT_EQ(s.slider->value(), 0.05f);
}
INSTANTIATE_TEST_SUITE_P(Stages, FreshCar,
                         ::testing::Values(FreshCarCase{1, 1, "FreshCar1", "DummyCar1", false},
                                           FreshCarCase{2, 1, "FreshCar2", "DummyCar2", false},
                                           FreshCarCase{2, 3, "AirportFreshCar2", "AirportDummyCar2", false},
                                           FreshCarCase{1, 6, "PortFreshCar1", "PortDummyCar1", true}));

TEST_F(MissionSequencesTest, AnUnknownCarNumberAtTheSecondBringsNoCarButStillMovesOn) {
    startLevel(2, 1);
    park();
    // Changed after the parking, so the first stage ran with a valid car and the choice made a
    // second later meets the unknown number.
    f.store().setInt(keys::Car_number, 0);
    until(1.1);
    EXPECT_TRUE(s.zone->car_parking);
    EXPECT_FALSE(copyNamed("FreshCar1"));
    EXPECT_FALSE(copyNamed("FreshCar2"));
}

struct DoorCase {
    int car;
    int level;
};
std::ostream& operator<<(std::ostream& o, const DoorCase& c) { return o << "car " << c.car << " level " << c.level; }
class DoorClose : public MissionSequencesTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorClose, CompletesThreeSecondsAfterTheLastParking) {
    const DoorCase& c = GetParam();
    startLevel(c.car, c.level);
    // Level 3 parks twice, so its first stage is played here, with time for the fresh car to
    // arrive. Level 4 goes straight to its one parking.
    if (c.level == 3) {
        s.stay(f, 200);
        f.run(2.5);
    }
    s.cargoAnimation->setEnabled(false); // level 4 opens with it; see that the door plays again
    // Taken right before the last parking, so the increase can come from that parking alone.
    const int credited = f.store().getInt(keys::Game_coins);
    park();
    EXPECT_GT(f.store().getInt(keys::Game_coins), credited) << "paid at the parking";
    // 2.97 and 3.03 bracket the three seconds. Before them there must be no log line, no animation
    // and no completion; after them all three.
    until(2.97);
    EXPECT_EQ(s.completions(f), 0u);
    EXPECT_EQ(f.traces("door close"), 0u);
    EXPECT_FALSE(s.cargoAnimation->enabled());
    until(3.03);
    EXPECT_EQ(f.traces("door close"), 1u);
    EXPECT_TRUE(s.cargoAnimation->enabled());
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_TRUE(s.gameplay.complete->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Levels, DoorClose,
                         ::testing::Values(DoorCase{1, 3}, DoorCase{2, 3}, DoorCase{1, 4}, DoorCase{2, 4}));

TEST_F(MissionSequencesTest, ACargoPlaneWithoutItsAnimationStillCompletes) {
    startLevel(1, 4);
    f.engine.destroy(s.cargoAnimation);
    // Lets the destruction take effect before the parking begins.
    f.frames(1);
    park();
    // Just past the three seconds at which the door would play. The missing animation is logged,
    // and the completion must come all the same.
    until(3.1);
    EXPECT_EQ(s.completions(f), 1u);
    EXPECT_TRUE(f.logContains("field 'cargo' has no Animation"));
}

} // namespace
