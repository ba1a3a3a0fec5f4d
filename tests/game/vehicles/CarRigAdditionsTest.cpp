/*
 * Checks that the additions keep the kit's car camera on the object tagged "Player", hold the
 * chase settings a level asks for, and move to the right view when ViweChange is called. load
 * starts a level with or without a car and runs its first frame. The tests then change the scene
 * or the rig and run one more frame, in which the target and the chase values are brought up to
 * date. ViweChange needs no frame, and its effect is read straight after the call.
 */
#include "CameraAdditionsTest.h"

#include "game/vehicles/CarRigAdditions.h"
#include "kits/car/CarCameraRig.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

class CarRigAdditionsTest : public CameraAdditionsTest<kits::CarCameraRig, game::CarRigAdditions> {
  protected:
    // A reference to the base class's pointer, not a copy of it, so it shows the rig as soon as
    // start has filled camera in.
    kits::CarCameraRig*& rig = camera;
    eng::GameObject* car = nullptr;

    void load(int level, bool withCar = true) {
        start("Kit_Camera", level, [&] {
            if (withCar)
                car = player("Car");
        });
    }
};

TEST_F(CarRigAdditionsTest, StartPublishesTheRigAndFollowsThePlayer) {
    load(1);
    // The additions themselves are published here, and the rig is reached through them.
    EXPECT_EQ(game::CarRigAdditions::instance(f.engine).get(), additions);
    EXPECT_EQ(&game::CarRigAdditions::instance(f.engine)->rig(), rig);
    EXPECT_EQ(rig->target.get(), &car->transform());
    EXPECT_EQ(rig->chaseDistance, kits::CarCameraRig().chaseDistance) << "only level 4 moves back";
}

TEST_F(CarRigAdditionsTest, TakesUpTheNextCarWhenTheOneItFollowedIsGone) {
    load(1);
    // car must not be used after this, as the object it points to is gone.
    f.engine.destroy(car);
    f.frames(1);
    eng::GameObject* fresh = player("FreshCar");
    f.frames(1);
    EXPECT_EQ(rig->target.get(), &fresh->transform());
}

TEST_F(CarRigAdditionsTest, FindsACarThatArrivesAfterTheRigStarted) {
    load(2, false);
    EXPECT_FALSE(rig->target);
    eng::GameObject* late = player("LateCar");
    f.frames(1);
    EXPECT_EQ(rig->target.get(), &late->transform());
}

TEST_F(CarRigAdditionsTest, LevelFourHoldsTheLongChaseWhateverElseSetsIt) {
    load(4);
    EXPECT_EQ(rig->chaseDistance, 6.0f);
    EXPECT_EQ(rig->chaseHeight, 3.0f);
    // Stands for some other code changing the rig during play. The next frame has to put 6 and 3
    // back, so setting them once at start would not be enough.
    rig->chaseDistance = 12.0f;
    rig->chaseHeight = 0.5f;
    f.frames(1);
    EXPECT_EQ(rig->chaseDistance, 6.0f);
    EXPECT_EQ(rig->chaseHeight, 3.0f);
}

// As a scene sets them: level 2 far back, level 3 with a zero, the lists short of level 6.
class LevelChase : public CarRigAdditionsTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelChase, ALevelsEntriesReplaceTheRigsChaseAndAZeroOrMissingOneLeavesIt) {
    const int level = GetParam();
    load(level);
    // A level reads the entry at its number less one: level 2 finds 14 at index 1, level 3 finds
    // the 0 at index 2, and level 6 would need index 5 in a list of five.
    additions->chaseDistanceByLevel = {0, 14, 0, 14, 0};
    additions->chaseHeightByLevel = {0, 7.5f, 0, 7.5f, 0};
    additions->lookAheadByLevel = {0, 30, 0, 30, 0};
    const kits::CarCameraRig own;
    // load has already run a frame, so the rig is put back to its own values first, and what is
    // read later comes from the next frame alone.
    rig->chaseDistance = own.chaseDistance;
    rig->chaseHeight = own.chaseHeight;
    rig->lookAhead = own.lookAhead;
    f.frames(1);
    EXPECT_EQ(rig->chaseDistance, level == 2 ? 14.0f : own.chaseDistance);
    EXPECT_EQ(rig->chaseHeight, level == 2 ? 7.5f : own.chaseHeight);
    EXPECT_EQ(rig->lookAhead, level == 2 ? 30.0f : own.lookAhead);
}
INSTANTIATE_TEST_SUITE_P(Levels, LevelChase, ::testing::Values(2, 3, 6));

struct ViewCase {
    int counter;
    bool hood;
    bool wheel;
    kits::CameraView expected;
};
std::ostream& operator<<(std::ostream& o, const ViewCase& c) {
    return o << "counter " << c.counter << (c.hood ? " hood" : "") << (c.wheel ? " wheel" : "");
}
class ViweChange : public CarRigAdditionsTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViweChange, ShowsTheFirstViewAfterTheChaseAndTwiceIsOnce) {
    const ViewCase& c = GetParam();
    load(4);
    rig->useHoodView = c.hood;
    rig->useWheelView = c.wheel;
    // With the other views off as well, nothing but the chase is left to show.
    if (!c.hood && !c.wheel)
        rig->useFixedView = rig->useCinematicView = rig->useTopView = rig->useOrbitView = false;
    rig->viewSwitchCounter = c.counter;
    additions->ViweChange();
    EXPECT_EQ(rig->view(), c.expected);
    // The second call must leave the counter where the first put it, so the view is chosen afresh
    // each time and not stepped on from the last one.
    const int once = rig->viewSwitchCounter;
    additions->ViweChange();
    EXPECT_EQ(rig->viewSwitchCounter, once);
    EXPECT_EQ(rig->view(), c.expected);
}
// The starting counter makes no difference: 0, 5 and 1 all end at the hood. With the hood off, 6
// goes to the wheel, and with no view to go to, 3 falls back to the chase.
INSTANTIATE_TEST_SUITE_P(Views, ViweChange,
                         ::testing::Values(ViewCase{0, true, true, kits::CameraView::Hood},
                                           ViewCase{5, true, true, kits::CameraView::Hood},
                                           ViewCase{1, true, true, kits::CameraView::Hood},
                                           ViewCase{6, false, true, kits::CameraView::Wheel},
                                           ViewCase{3, false, false, kits::CameraView::Chase}));

TEST_F(CarRigAdditionsTest, ViweChangeWithoutARigIsReportedNotACrash) {
    // load is not used, so no rig is made at all and the additions stand alone on their object.
    f.build([&] { additions = f.add<game::CarRigAdditions>(*f.object("Lonely")); });
    f.frames(1);
    f.guarded(*additions, [&] { additions->ViweChange(); });
    EXPECT_TRUE(f.logContains("field 'CarCameraRig' is not on the camera's object"));
}

} // namespace
