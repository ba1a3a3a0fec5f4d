/*
 * Checks that the additions hook the kit's chase camera up to the bike tagged "Player": at start,
 * after the bike is replaced, after the camera is switched on again and after the rider link is
 * lost. It also covers the camera published for each engine and the closer distance on two levels.
 * The bike is built with its own controller, body, rider and views, and expectFollowing compares
 * the camera's links with them. Changes made to the scene between frames are picked up in the next
 * frame, so the tests run one before they look.
 */
#include "CameraAdditionsTest.h"

#include "engine/physics/Rigidbody.h"
#include "game/vehicles/BikeCameraAdditions.h"
#include "kits/bike/BikeChaseCamera.h"
#include "kits/bike/BikeController.h"

#include <gtest/gtest.h>

using cartest::CarEngine;

namespace {

class BikeCameraAdditionsTest
    : public CameraAdditionsTest<kits::BikeChaseCamera, game::BikeCameraAdditions> {
  protected:
    void load(int level, bool withBike = true) {
        // Stored before start builds the scene, so the mode is already there when the additions
        // first run.
        f.store().setString(keys::Mode, "bike");
        start("Maincamera", level, [&] {
            if (withBike)
                bike("Bike");
        });
    }
    // A bike tagged "Player" with its controller, body, two camera-switch views and a rider.
    eng::GameObject* bike(const std::string& name) {
        eng::GameObject* b = player(name);
        f.add<eng::Rigidbody>(*b);
        auto* controller = f.add<kits::BikeController>(*b);
        controller->frontWheel = &f.object("Front", b)->transform();
        controller->rearWheel = &f.object("Rear", b)->transform();
        controller->rider = &f.object("Rider", b)->transform();
        for (const char* v : {"View_0", "View_1"}) controller->cameraSwitchViews.push_back(&f.object(v, b)->transform());
        return b;
    }
    void expectFollowing(eng::GameObject* b) {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(camera->target.get(), &b->transform());
        auto* controller = b->getComponent<kits::BikeController>();
        EXPECT_EQ(camera->bikeController.get(), controller);
        EXPECT_EQ(camera->rigidbody.get(), b->getComponent<eng::Rigidbody>());
        EXPECT_EQ(camera->rider.get(), controller->rider.get());
        // The count is asserted first because the next line reads index 1.
        ASSERT_EQ(camera->cameraSwitchViews.count(), 2);
        EXPECT_EQ(camera->cameraSwitchViews[1].get(), controller->cameraSwitchViews[1].get());
    }
};

TEST_F(BikeCameraAdditionsTest, StartPublishesTheCameraAndTakesUpThePlayersBike) {
    load(1);
    EXPECT_EQ(game::BikeCameraAdditions::instance(f.engine).get(), camera);
    expectFollowing(f.engine.findWithTag("Player"));
    EXPECT_FALSE(additions->onetime) << "looked up once more in the first frame";
    // Compared with a newly made camera instead of a number, so the test follows the kit's default
    // if that changes.
    EXPECT_EQ(camera->followDistance, kits::BikeChaseCamera().followDistance);
}

class CloseLevels : public BikeCameraAdditionsTest, public ::testing::WithParamInterface<int> {};
TEST_P(CloseLevels, SitCloseOnLevelsThreeAndSix) {
    load(GetParam());
    const bool close = GetParam() == 3 || GetParam() == 6;
    EXPECT_EQ(camera->followDistance, close ? 2.0f : kits::BikeChaseCamera().followDistance);
}
INSTANTIATE_TEST_SUITE_P(Levels, CloseLevels, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(BikeCameraAdditionsTest, AReplacedBikeIsFollowedFromTheNextFrame) {
    load(3);
    f.engine.destroy(f.engine.findWithTag("Player"));
    // One frame passes with no player in the scene, so the additions also have to get through a
    // missing bike before the new one comes.
    f.frames(1);
    eng::GameObject* fresh = bike("FreshBike");
    f.frames(1);
    expectFollowing(fresh);
}

TEST_F(BikeCameraAdditionsTest, SwitchingTheCameraOnAgainRepublishesAndLooksAgain) {
    load(6, false);
    EXPECT_FALSE(camera->target);
    cameraObject->setActive(false);
    {
        // This second engine lives only to the end of the block, and both published cameras are
        // compared while the two engines exist side by side.
        CarEngine other; // another engine's camera is that engine's alone
        kits::BikeChaseCamera* elsewhere = nullptr;
        other.build([&] {
            eng::GameObject* o = other.object("Maincamera");
            elsewhere = other.add<kits::BikeChaseCamera>(*o);
            other.add<game::BikeCameraAdditions>(*o);
        });
        other.frames(1);
        EXPECT_EQ(game::BikeCameraAdditions::instance(other.engine).get(), elsewhere);
        EXPECT_EQ(game::BikeCameraAdditions::instance(f.engine).get(), camera);
    }
    // instance returns a reference to the engine's own slot, so the test can empty it. Switching
    // the camera on must fill it again at once, before any frame runs.
    game::BikeCameraAdditions::instance(f.engine) = nullptr; // as if the live camera went away
    eng::GameObject* b = bike("LateBike");
    cameraObject->setActive(true);
    EXPECT_EQ(game::BikeCameraAdditions::instance(f.engine).get(), camera);
    // True means that the lookup is still to come; the next frame does it and finds the late bike.
    EXPECT_TRUE(additions->onetime);
    f.frames(1);
    expectFollowing(b);
}

TEST_F(BikeCameraAdditionsTest, ALostRiderIsTakenAgainFromTheBike) {
    load(1);
    eng::GameObject* b = f.engine.findWithTag("Player");
    // Only the rider is cleared and the target stays, so the link must be restored even though the
    // bike has not changed.
    camera->rider = nullptr;
    f.frames(1);
    EXPECT_EQ(camera->rider.get(), b->getComponent<kits::BikeController>()->rider.get());
}

} // namespace
