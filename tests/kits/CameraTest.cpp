// The kits' cameras: the car rig's view cycle and both cameras' extension points, which the
// game's own camera behaviour is built on.
#include "tests/kits/KitFixture.h"

#include "tests/fixtures/VehicleBoxes.h"

#include "kits/DrivingPrefs.h"
#include "kits/bike/BikeChaseCamera.h"
#include "kits/bike/BikeChaseCameraExtension.h"
#include "kits/car/CarCameraRig.h"
#include "kits/car/CarCameraRigExtension.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace kits_test {
namespace {

using kits::CameraView;

// What a game adds to the rig: it records when it runs and what the rig had done by then.
class RigProbe : public kits::CarCameraRigExtension {
  public:
    // Hands the rig its target from here, as a game would; the fixture never sets rig.target
    // itself.
    void rigStart(kits::CarCameraRig& rig) override {
        log.push_back("start");
        if (startTarget)
            rig.target = startTarget;
    }
    // Records the call and the rig's pose before changing or refusing anything, so a frame that is
    // held or fails still leaves its trace. Returning false keeps the rig from placing itself this
    // frame.
    bool rigFrame(kits::CarCameraRig& rig) override {
        log.push_back("frame");
        poseSeen = rig.transform().position();
        if (frameDistance > 0.0f)
            rig.chaseDistance = frameDistance;
        if (fail)
            throw std::runtime_error("extension failed");
        return !hold;
    }
    std::vector<std::string> log;
    eng::Transform* startTarget = nullptr;
    glm::vec3 poseSeen{0.0f};
    // Zero leaves the rig's chaseDistance alone; a positive value overwrites it every frame.
    float frameDistance = 0.0f;
    bool fail = false;
    bool hold = false;
};

class CarRig : public KitFixture {
  protected:
    // The car stands unrotated at z 20, so behind it means a smaller z: at a chase distance of 6
    // the camera belongs at z 14. The probe's startTarget must be set before the first step,
    // because the rig gets its target through rigStart.
    CarRig() {
        car = engine.createObject("Car");
        car->transform().setPosition({10, 0, 20});
        eng::GameObject* cam = engine.createObject("Kit_camera");
        probe = cam->addComponent<RigProbe>();
        rig = cam->addComponent<kits::CarCameraRig>();
        probe->startTarget = &car->transform();
    }
    eng::GameObject* car = nullptr;
    kits::CarCameraRig* rig = nullptr;
    RigProbe* probe = nullptr;
};

// One case of the view cycle. The counters are the fixed numbers of the views, not positions among
// the offered ones, so with only hood and top offered they read 1, 5, 0, 1.
struct Cycle {
    const char* name;
    std::array<bool, 6> offered; // hood, wheel, fixed, cinematic, top, orbit
    std::vector<int> counters;   // after each change of view, starting from the chase view
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Cycle& c, std::ostream* os) {
    *os << c.name;
}

class RigCycle : public CarRig, public ::testing::WithParamInterface<Cycle> {};

// Each change moves on to the next offered view and wraps to the chase, which has no switch and is
// always part of the cycle. From 1 with only hood and top offered, 2, 3 and 4 are skipped to reach
// 5; then 6 is skipped and the counter returns to 0. With nothing offered it stays at 0.
TEST_P(RigCycle, ChangeViewStepsThroughTheOfferedViewsOnly) {
    const Cycle& c = GetParam();
    rig->useHoodView = c.offered[0];
    rig->useWheelView = c.offered[1];
    rig->useFixedView = c.offered[2];
    rig->useCinematicView = c.offered[3];
    rig->useTopView = c.offered[4];
    rig->useOrbitView = c.offered[5];
    steps(1);
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.counters.size(); ++i) {
        rig->changeView();
        seen.push_back(rig->viewSwitchCounter);
        // Compared without a step in between, so view() has to follow the counter at once.
        EXPECT_EQ(static_cast<int>(rig->view()), rig->viewSwitchCounter);
    }
    EXPECT_EQ(seen, c.counters);
}

INSTANTIATE_TEST_SUITE_P(
    Views, RigCycle,
    ::testing::Values(Cycle{"All", {true, true, true, true, true, true}, {1, 2, 3, 4, 5, 6, 0, 1}},
                      Cycle{"HoodAndTop", {true, false, false, false, true, false}, {1, 5, 0, 1}},
                      Cycle{"OrbitOnly", {false, false, false, false, false, true}, {6, 0, 6}},
                      Cycle{"ChaseOnly", {false, false, false, false, false, false}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarRig, ResetToChaseThenOneChangeShowsTheFirstViewAfterChaseWhateverCameBefore) {
    // With the hood off, the first view after the chase is the wheel, number 2.
    rig->useHoodView = false;
    steps(1);
    for (int before : {0, 3, 6}) {
        rig->viewSwitchCounter = before;
        // The reset follows with no step between, so changeView has to work from the counter's
        // present value and not from a remembered view.
        rig->viewSwitchCounter = 0;
        rig->changeView();
        EXPECT_EQ(rig->view(), CameraView::Wheel) << "from " << before;
    }
}

// The counter can be set from outside to a view that is switched off. The rig then reports the
// chase and also stands where the chase would put it.
TEST_F(CarRig, ACounterOnAViewNotOfferedShowsTheChase) {
    rig->useTopView = false;
    rig->viewSwitchCounter = static_cast<int>(CameraView::Top);
    steps(1);
    EXPECT_EQ(rig->view(), CameraView::Chase);
    glm::vec3 behind =
        car->transform().position() - car->transform().forward() * rig->chaseDistance;
    EXPECT_NEAR(rig->transform().position().x, behind.x, 1e-3f);
    EXPECT_NEAR(rig->transform().position().z, behind.z, 1e-3f);
}

// The player's camera distance stretches the chase distance the level set.
TEST_F(CarRig, CameraDistanceSettingScalesTheChaseDistance) {
    kits::DrivingPrefs::of(engine).cameraDistance = 1.5f;
    steps(1);
    ASSERT_EQ(rig->view(), CameraView::Chase);
    // Reads chaseDistance after the step and multiplies it here, so the setting must scale the
    // placement and leave the field itself unchanged.
    glm::vec3 behind =
        car->transform().position() - car->transform().forward() * (rig->chaseDistance * 1.5f);
    EXPECT_NEAR(rig->transform().position().x, behind.x, 1e-3f);
    EXPECT_NEAR(rig->transform().position().z, behind.z, 1e-3f);
}

// The probe's 6 replaces the 20 set on the rig before the rig uses it, so the first step already
// puts the camera 6 from the car.
TEST_F(CarRig, ExtensionsRunFirstEachFrameAndTheRigUsesWhatTheySet) {
    probe->frameDistance = 6.0f;
    rig->chaseDistance = 20.0f;
    steps(1);
    ASSERT_GE(probe->log.size(), 2u);
    EXPECT_EQ(probe->log[0], "start") << "before the rig's own start";
    EXPECT_EQ(probe->log[1], "frame");
    // The rig places itself after the extension changed the distance, in the same frame.
    glm::vec3 p = rig->transform().position();
    EXPECT_NEAR(glm::distance(glm::vec2(p.x, p.z), glm::vec2(10, 20)), 6.0f, 1e-3f);
    EXPECT_NEAR(p.y, rig->chaseHeight, 1e-3f);

    // The car drives off: the extension's frame sees last frame's pose, the rig follows after.
    car->transform().setPosition({10, 0, 40});
    steps(1);
    // The probe runs before the rig moves and sees the old z, 20 - 6 = 14. The rig then reaches 40
    // - 6 = 34 in the same step, so the chase position follows without lag.
    EXPECT_NEAR(probe->poseSeen.z, 20.0f - 6.0f, 1e-3f);
    EXPECT_NEAR(rig->transform().position().z, 40.0f - 6.0f, 1e-3f);
}

TEST_F(CarRig, AnExtensionMayHoldTheRigOrFailWithoutStoppingIt) {
    steps(1);
    // The car jumps from z 20 to 60 while the rig is held, so the camera has to stay behind the
    // old place.
    probe->hold = true;
    car->transform().setPosition({10, 0, 60});
    steps(1);
    EXPECT_NEAR(rig->transform().position().z, 20.0f - rig->chaseDistance, 1e-3f) << "held still";
    probe->hold = false;
    // An exception from the extension counts as no hold: the rig still places itself this frame
    // and catches up with the car at z 60.
    probe->fail = true;
    steps(1);
    EXPECT_NEAR(rig->transform().position().z, 60.0f - rig->chaseDistance, 1e-3f) << "carries on";
}

// One press gives exactly one change, from chase to hood. A second change from the held or
// released key would land on the wheel view.
TEST_F(CarRig, TheChangeViewKeyChangesTheView) {
    steps(1);
    key("c", true);
    steps(1);
    key("c", false);
    steps(2);
    EXPECT_EQ(rig->view(), CameraView::Hood);
}

// Every view of the cycle, on every vehicle the rig follows, stands clear of the vehicle's own
// parts; the views one drives by (chase, hood, wheel) also look past them, not into them. The
// chase is set as the scenes set it for such a vehicle.
struct RigOnVehicle {
    const char* vehicle;
    float chaseDistance, chaseHeight, lookAhead;
};
void PrintTo(const RigOnVehicle& c, std::ostream* os) {
    *os << c.vehicle;
}
class RigViewsOnVehicle : public KitFixture, public ::testing::WithParamInterface<RigOnVehicle> {};

TEST_P(RigViewsOnVehicle, StandOutsideTheVehicleAndTheDrivingViewsSeePastIt) {
    const RigOnVehicle& c = GetParam();
    ground();
    // Turned by 30 degrees, so a camera offset taken along the world axes instead of the vehicle's
    // own would miss its place.
    eng::GameObject* vehicle = spawn(c.vehicle, {0, 0.05f, 0}, 30.0f);
    ASSERT_TRUE(vehicle);
    eng::GameObject* cam = engine.createObject("Kit_camera");
    auto* rig = cam->addComponent<kits::CarCameraRig>();
    rig->target = &vehicle->transform();
    rig->chaseDistance = c.chaseDistance;
    rig->chaseHeight = c.chaseHeight;
    rig->lookAhead = c.lookAhead;
    steps(30);
    // Collected after the 30 steps, so the parts are taken where the vehicle has come to rest.
    const auto parts = vehicleboxes::partsOf(*vehicle);
    // Without parts the checks below would find nothing to hit and pass for no reason.
    ASSERT_FALSE(parts.empty());
    for (int v = 0; v < kits::kCameraViewCount; ++v) {
        rig->viewSwitchCounter = v;
        // Places the camera for the new view without running a step, so the vehicle stays where
        // its parts were measured.
        rig->snap();
        const auto view = static_cast<CameraView>(v);
        const glm::vec3 eye = rig->transform().position();
        SCOPED_TRACE(kits::cameraViewName(view));
        EXPECT_EQ(vehicleboxes::partHolding(parts, eye, 0.1f), "") << "the camera is inside it";
        // The remaining views may have the vehicle in the middle of the picture, so for them only
        // the eye's place is checked.
        if (view == CameraView::Chase || view == CameraView::Hood || view == CameraView::Wheel) {
            EXPECT_EQ(vehicleboxes::partHit(parts, eye, rig->transform().forward()), "")
                << "the middle of the view is the vehicle";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, RigViewsOnVehicle,
                         ::testing::Values(RigOnVehicle{"Car1", 6.5f, 3.0f, 12.0f},
                                           RigOnVehicle{"Car2", 6.5f, 3.0f, 12.0f},
                                           RigOnVehicle{"Truck", 14.0f, 7.5f, 30.0f},
                                           RigOnVehicle{"OilTruck", 14.0f, 7.5f, 30.0f}),
                         [](const auto& info) { return std::string(info.param.vehicle); });

// What a game adds to the bike camera, recording each call.
class BikeCamProbe : public kits::BikeChaseCameraExtension {
  public:
    void cameraStart(kits::BikeChaseCamera&) override { log.push_back("start"); }
    void cameraEnable(kits::BikeChaseCamera&) override { log.push_back("enable"); }
    // A false result, given while hold is set, makes the camera skip its own placement for the
    // frame.
    bool cameraFrame(kits::BikeChaseCamera&) override {
        log.push_back("frame");
        return !hold;
    }
    std::vector<std::string> log;
    bool hold = false;
};

class BikeCam : public KitFixture {
  protected:
    // The camera gets no target here; tests that need one call setTarget before they step.
    BikeCam() {
        ground();
        bike = spawn("Bike1", {0, 0.05f, 0});
        eng::GameObject* cam = engine.createObject("Main_Camera");
        probe = cam->addComponent<BikeCamProbe>();
        camera = cam->addComponent<kits::BikeChaseCamera>();
    }
    eng::GameObject* bike = nullptr;
    kits::BikeChaseCamera* camera = nullptr;
    BikeCamProbe* probe = nullptr;
};

// Start comes once, after the first enable, and frames arrive although the test sets no target.
// Switching the component or its whole object off and on gives one more enable each, but no second
// start.
TEST_F(BikeCam, ExtensionsHearEnableStartAndEveryFrame) {
    steps(2);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enable", "start", "frame", "frame"}));
    probe->log.clear();
    camera->setEnabled(false);
    camera->setEnabled(true);
    camera->gameObject().setActive(false);
    camera->gameObject().setActive(true);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enable", "enable"}));
}

// The bike's transform is enough: the camera looks up the controller and body on it and takes the
// views and rider from the controller. A null target drops the controller and empties the views.
TEST_F(BikeCam, SetTargetTakesTheBikesControllerBodyViewsAndRider) {
    camera->setTarget(&bike->transform());
    auto* controller = bike->getComponent<kits::BikeController>();
    EXPECT_EQ(camera->bikeController.get(), controller);
    EXPECT_EQ(camera->rigidbody.get(), bike->getComponent<eng::Rigidbody>());
    ASSERT_EQ(camera->cameraSwitchViews.count(), controller->cameraSwitchViews.count());
    // Rules out that the two counts agree only because both are zero.
    EXPECT_GT(camera->cameraSwitchViews.count(), 0);
    EXPECT_EQ(camera->rider.get(), controller->rider.get());
    EXPECT_TRUE(camera->rider);

    camera->setTarget(nullptr);
    EXPECT_FALSE(camera->bikeController);
    EXPECT_EQ(camera->cameraSwitchViews.count(), 0);
}

// Index 0 is the chase and index i uses cameraSwitchViews[i - 1]. With two views the index would
// run 0, 1, 2 and back to 0.
TEST_F(BikeCam, ChangeViewGoesThroughTheBikesViewsAndBackToTheChase) {
    camera->setTarget(&bike->transform());
    steps(1);
    const int views = camera->cameraSwitchViews.count();
    for (int i = 1; i <= views; ++i) {
        camera->changeView();
        EXPECT_EQ(camera->viewIndex, i);
        // The index changes at once, but the position is compared only after a frame has placed
        // the camera.
        steps(1);
        glm::vec3 at = camera->cameraSwitchViews[i - 1]->position();
        EXPECT_NEAR(glm::distance(camera->transform().position(), at), 0.0f, 1e-3f);
    }
    camera->changeView();
    EXPECT_EQ(camera->viewIndex, 0);
    steps(1);
    glm::vec3 p = camera->transform().position();
    // The bike faces +z, so the chase offset shows in z alone.
    EXPECT_NEAR(p.z, bike->transform().position().z - camera->followDistance, 1e-2f)
        << "behind the bike";
}

TEST_F(BikeCam, CameraDistanceSettingScalesTheFollowDistance) {
    kits::DrivingPrefs::of(engine).cameraDistance = 0.7f;
    camera->setTarget(&bike->transform());
    steps(1);
    // The setting scales only the placement: followDistance is read afterwards and must still hold
    // its unscaled value.
    EXPECT_NEAR(camera->transform().position().z,
                bike->transform().position().z - camera->followDistance * 0.7f, 1e-2f);
}

// The cockpit view is the rider's eyes, so the rider does not count.
TEST_F(BikeCam, EveryViewOfBothBikesStandsOutsideTheBike) {
    // Stands 20 to the side, so the two bikes' parts do not overlap.
    eng::GameObject* second = spawn("Bike2", {20, 0.05f, 0});
    for (eng::GameObject* b : {bike, second}) {
        camera->setTarget(&b->transform());
        camera->viewIndex = 0;
        steps(1);
        const auto parts = vehicleboxes::partsOf(*b, camera->rider.get());
        for (int i = 0; i <= camera->cameraSwitchViews.count(); ++i) {
            SCOPED_TRACE(b->name() + " view " + std::to_string(i));
            EXPECT_EQ(vehicleboxes::partHolding(parts, camera->transform().position(), 0.05f), "");
            camera->changeView();
        }
    }
}

TEST_F(BikeCam, AFrameTheExtensionHoldsLeavesTheCameraWhereItWas) {
    camera->setTarget(&bike->transform());
    steps(1);
    glm::vec3 before = camera->transform().position();
    probe->hold = true;
    bike->transform().setPosition({5, 0.05f, 5});
    steps(1);
    // Compared without a tolerance, because a held frame must not touch the position at all, even
    // though the bike has moved.
    EXPECT_EQ(camera->transform().position(), before);
}

} // namespace
} // namespace kits_test
