// The kits' on-screen controls, touched through the real pointer path (Input -> interface
// system -> widgets) on a 1280x720 screen, driving a real car.
#include "tests/kits/KitFixture.h"

#include "engine/ui/UiSystem.h"
#include "kits/DrivingPrefs.h"
#include "kits/bike/BikeControls.h"
#include "kits/car/CarControls.h"
#include "kits/car/CarDriverInput.h"
#include "kits/car/CarKitSettings.h"
#include "kits/car/CarVehicle.h"

#include <cmath>

namespace kits_test {
namespace {

// Each test gets a running interface system over a flat ground whose top is at height 0, so a car
// spawned at 0.05 settles onto it. Tests inject pointer events or keys, run frames so that these
// pass through the widgets to the control set and on to the vehicle, and then read either end.
// Component pointers come from spawned objects, and the engine must outlive both.
class OnScreenControls : public KitFixture {
  protected:
    // The base class has already added the input system by now. The screen size is fixed because
    // the mirroring checks count on a width of 1280 and a middle at 640.
    OnScreenControls() {
        ui = &engine.addService(std::make_shared<eng::UiSystem>(engine));
        engine.addSystem(ui);
        ui->setScreenSize({1280, 720});
        ground();
    }
    // Runs before the base destructor, so the interface system leaves the engine while the engine
    // and the input are still alive.
    ~OnScreenControls() override { engine.removeSystem(ui); }

    // Null if the template can't be loaded, in which case spawn has already recorded the failure
    // with its reason.
    kits::CarControls* carControls() {
        eng::GameObject* set = spawn("KitCarControls", {0, 0, 0});
        return set ? set->getComponent<kits::CarControls>() : nullptr;
    }
    // The centre of a widget on screen, in pixels (origin bottom-left).
    glm::vec2 centre(eng::Component* widget) {
        // The rectangle is x, y, width, height: one at (100, 50) sized 200 by 80 has its centre at
        // (200, 90).
        glm::vec4 r = ui->screenRect(widget->gameObject());
        return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    }
    // The finger number ties a press to its later moves and lift, so two fingers can be down at
    // once. An injected event needs a frame to run before its effect is read.
    void press(int finger, glm::vec2 at) {
        input->injectPointer(finger, at, eng::PointerPhase::Began);
    }
    void move(int finger, glm::vec2 at) {
        input->injectPointer(finger, at, eng::PointerPhase::Moved);
    }
    void lift(int finger, glm::vec2 at) {
        input->injectPointer(finger, at, eng::PointerPhase::Ended);
    }

    // The engine holds this as a service; the pointer here only borrows it.
    eng::UiSystem* ui = nullptr;
};

TEST_F(OnScreenControls, WheelAndPedalWorkAtOnceWithTwoFingers) {
    kits::CarKitSettings::of(engine).useSteeringWheelAsSteer = true;
    kits::CarControls* set = carControls();
    ASSERT_TRUE(set);
    eng::GameObject* car = spawn("Car1", {0, 0.05f, 0});
    auto* vehicle = car->getComponent<kits::CarVehicle>();
    steps(2);
    ASSERT_TRUE(set->steeringWheel->gameObject().activeInHierarchy());
    ASSERT_FALSE(set->leftButton->gameObject().activeInHierarchy());

    // Finger 1 grabs the top of the wheel and drags it clockwise a quarter turn; finger 2
    // holds the accelerator down.
    glm::vec2 hub = centre(set->steeringWheel.get());
    // 120 pixels straight above the hub is 90 degrees on the circle that the drag below follows.
    press(1, hub + glm::vec2(0, 120));
    press(2, centre(set->accelerator.get()));
    steps(1);
    // The angle goes from 80 down to 0 degrees in steps of 10, with a frame for each, so the wheel
    // follows a path round the hub. It ends level with the hub on its right, a quarter turn from
    // the start.
    for (int i = 1; i <= 9; ++i) {
        float a = glm::radians(90.0f - 10.0f * i);
        move(1, hub + 120.0f * glm::vec2(std::cos(a), std::sin(a)));
        steps(1);
    }
    EXPECT_NEAR(set->steeringWheel->angle(), 90.0f, 1.0f);
    EXPECT_GT(set->steer(), 0.3f);
    EXPECT_EQ(set->throttle(), 1.0f);
    // One more frame gives the set's readings time to reach the vehicle.
    steps(1);
    EXPECT_GT(vehicle->steerInput(), 0.3f) << "the car gets both";
    EXPECT_EQ(vehicle->throttleInput(), 1.0f);

    // Let go of the wheel: it springs back while the pedal stays down.
    lift(1, hub);
    // 30 frames are 0.6 s, enough for the wheel to be back at exactly zero and not just near it.
    steps(30);
    EXPECT_EQ(set->steeringWheel->angle(), 0.0f);
    EXPECT_EQ(vehicle->throttleInput(), 1.0f);
    lift(2, centre(set->accelerator.get()));
    steps(1);
    EXPECT_EQ(vehicle->throttleInput(), 0.0f);
}

// Steering by the keys turns the wheel on screen with the front wheels; a finger on the wheel
// still rules it, and the wheel's own reading is not taken over by what the keys show.
TEST_F(OnScreenControls, TheWheelOnScreenTurnsWithTheKeys) {
    kits::CarKitSettings::of(engine).useSteeringWheelAsSteer = true;
    kits::CarControls* set = carControls();
    ASSERT_TRUE(set);
    eng::GameObject* car = spawn("Car1", {0, 0.05f, 0});
    auto* vehicle = car->getComponent<kits::CarVehicle>();
    // The wheel may name a separate graphic to turn; without one, its own rectangle is what turns.
    eng::RectTransform* drawn = set->steeringWheel->rotateGraphic.get();
    if (!drawn)
        drawn = set->steeringWheel->getComponent<eng::RectTransform>();
    ASSERT_TRUE(drawn);
    steps(2);
    key("right", true);
    // 1.2 s lets the smoothed key steering and the drawn wheel settle.
    steps(60);
    EXPECT_GT(vehicle->steerInput(), 0.5f);
    // The drawn rotation is negative when turned clockwise, while angle() is positive. With a
    // maxAngle of 200, say, the drawing would have to be past -100.
    EXPECT_LT(drawn->rotation, -0.5f * set->steeringWheel->maxAngle) << "turned right";
    // No finger is on the wheel, so its own reading stays at zero however far it is drawn turned.
    EXPECT_EQ(set->steeringWheel->value(), 0.0f);
    key("right", false);
    steps(60);
    EXPECT_NEAR(drawn->rotation, 0.0f, 1.0f);
}

// One set lives through all three schemes, so this also shows that a change of settings takes
// effect within a frame, without spawning the controls again. Tilt alone shows neither the wheel
// nor the arrows.
TEST_F(OnScreenControls, TheSteeringShownFollowsTheKitSettings) {
    auto& settings = kits::CarKitSettings::of(engine);
    kits::CarControls* set = carControls();
    ASSERT_TRUE(set);
    struct Scheme {
        bool tilt, wheel;
        bool wheelShown, buttonsShown;
    };
    for (Scheme s : {Scheme{false, true, true, false}, Scheme{true, false, false, false},
                     Scheme{false, false, false, true}}) {
        settings.useAccelerometerAsSteer = s.tilt;
        settings.useSteeringWheelAsSteer = s.wheel;
        steps(1);
        EXPECT_EQ(set->steeringWheel->gameObject().activeInHierarchy(), s.wheelShown)
            << s.tilt << s.wheel;
        EXPECT_EQ(set->leftButton->gameObject().activeInHierarchy(), s.buttonsShown)
            << s.tilt << s.wheel;
    }
}

TEST_F(OnScreenControls, ButtonsSteerWithBothFlagsOffAndTiltWithTheAccelerometerFlag) {
    auto& settings = kits::CarKitSettings::of(engine);
    settings.useAccelerometerAsSteer = false;
    settings.useSteeringWheelAsSteer = false;
    kits::CarControls* set = carControls();
    eng::GameObject* car = spawn("Car1", {0, 0.05f, 0});
    auto* vehicle = car->getComponent<kits::CarVehicle>();
    steps(2);
    press(1, centre(set->leftButton.get()));
    // Button steering builds up over time, so the exact full lock is only checked after 0.6 s, and
    // likewise the return to zero.
    steps(30);
    EXPECT_EQ(vehicle->steerInput(), -1.0f) << "full left after a while";
    lift(1, centre(set->leftButton.get()));
    steps(30);
    EXPECT_EQ(vehicle->steerInput(), 0.0f);

    settings.useAccelerometerAsSteer = true;
    // Only the sideways part sets the steering: half of tiltFullLockG divided by tiltFullLockG
    // gives 0.5.
    input->injectTilt({settings.tiltFullLockG * 0.5f, -0.9f, -0.2f});
    steps(2);
    EXPECT_NEAR(vehicle->steerInput(), 0.5f, 1e-4f) << "half the tilt for full lock, half right";
}

TEST_F(OnScreenControls, SwitchingTheSetOffLetsGoOfEverything) {
    kits::CarControls* set = carControls();
    eng::GameObject* car = spawn("Car1", {0, 0.05f, 0});
    auto* vehicle = car->getComponent<kits::CarVehicle>();
    steps(2);
    press(2, centre(set->accelerator.get()));
    steps(2);
    ASSERT_EQ(vehicle->throttleInput(), 1.0f);
    // Finger 2 is still down here and is never lifted in this test, so the release has to come
    // from the set going inactive.
    set->gameObject().setActive(false);
    steps(2);
    EXPECT_EQ(kits::CarControls::active(engine), nullptr);
    EXPECT_EQ(vehicle->throttleInput(), 0.0f);
    // Finger 2 still counts as held, but without a new Began event the pedal must stay up.
    set->gameObject().setActive(true);
    steps(2);
    EXPECT_EQ(vehicle->throttleInput(), 0.0f) << "the old press does not come back";
}

// No vehicle is spawned, so the readings are taken from the set itself. The untouched accelerator
// shows that the two presses don't spill over to it.
TEST_F(OnScreenControls, BikeSetDrivesLeftRightAndThePedals) {
    eng::GameObject* go = spawn("KitBikeControls", {0, 0, 0});
    ASSERT_TRUE(go);
    auto* set = go->getComponent<kits::BikeControls>();
    steps(2);
    ASSERT_EQ(kits::BikeControls::active(engine), set);
    press(1, centre(set->rightButton.get()));
    press(2, centre(set->brakePedal.get()));
    steps(30);
    EXPECT_EQ(set->steer(), 1.0f);
    EXPECT_EQ(set->brake(), 1.0f);
    EXPECT_EQ(set->throttle(), 0.0f);
}

// Left-handed: every control stands where its mirror image stood, the steering arrows keep
// their order, and switching back gives the first layout again. The mirrored layout still
// drives: the accelerator pressed where it now stands opens the throttle.
TEST_F(OnScreenControls, LeftHandedLayoutMirrorsEveryControl) {
    struct Set {
        const char* name;
        std::vector<std::string> widgets;
    };
    for (const Set& set : {Set{"KitCarControls", {"Accelerator", "Brake", "Handbrake"}},
                           Set{"KitBikeControls", {"Accelerator", "Brake"}}}) {
        SCOPED_TRACE(set.name);
        kits::CarKitSettings::of(engine).useSteeringWheelAsSteer = false; // the arrows show
        eng::GameObject* root = spawn(set.name, {0, 0, 0});
        ASSERT_TRUE(root);
        steps(1);
        std::vector<eng::GameObject*> widgets;
        // A name that isn't found gives a null entry, which the check before the first screenRect
        // call catches.
        for (const std::string& w : set.widgets)
            widgets.push_back(root->find(w));
        // The arrows must go in last, left then right, because the comparison below picks them out
        // by position.
        if (auto* car = root->getComponent<kits::CarControls>()) {
            widgets.push_back(&car->leftButton->gameObject());
            widgets.push_back(&car->rightButton->gameObject());
        }
        if (auto* bike = root->getComponent<kits::BikeControls>()) {
            widgets.push_back(&bike->leftButton->gameObject());
            widgets.push_back(&bike->rightButton->gameObject());
        }
        std::vector<glm::vec4> before;
        for (eng::GameObject* w : widgets) {
            ASSERT_TRUE(w);
            before.push_back(ui->screenRect(*w));
        }

        kits::DrivingPrefs::of(engine).leftHanded = true;
        steps(1);
        const std::size_t n = widgets.size();
        for (std::size_t i = 0; i < n; ++i) {
            glm::vec4 now = ui->screenRect(*widgets[i]);
            // The steering arrows (the last two of either set) trade mirror images.
            const bool arrow = i + 2 >= n;
            // With the car's five widgets, index 3 is compared with the old 4 and index 4 with the
            // old 3; with the bike's four, 2 and 3 swap.
            glm::vec4 was = arrow ? before[i + 2 == n ? n - 1 : n - 2] : before[i];
            // A mirrored left edge is the screen width less the old right edge: x 1000 with width
            // 200 moves to 80.
            EXPECT_NEAR(now.x, 1280.0f - was.x - was.z, 0.5f) << widgets[i]->path();
            EXPECT_NEAR(now.y, was.y, 0.5f) << widgets[i]->path();
        }
        // A plain mirroring would put the right arrow on the left, so the order is checked apart
        // from the places.
        EXPECT_LT(ui->screenRect(*widgets[n - 2]).x, ui->screenRect(*widgets[n - 1]).x)
            << "left arrow left of the right one";

        kits::DrivingPrefs::of(engine).leftHanded = false;
        steps(1);
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_EQ(ui->screenRect(*widgets[i]), before[i]) << widgets[i]->path();
        // The set is gone before the next round spawns its own, so the car's and the bike's
        // controls don't share the screen.
        engine.destroy(root);
        steps(1);
    }
}

TEST_F(OnScreenControls, MirroredAcceleratorStillDrives) {
    // Set before the controls exist, so this covers starting out left-handed, not switching while
    // they are shown.
    kits::DrivingPrefs::of(engine).leftHanded = true;
    kits::CarControls* set = carControls();
    ASSERT_TRUE(set);
    steps(1);
    // Read only after a frame has run, so that the press lands where the mirrored pedal now is.
    glm::vec2 at = centre(set->accelerator.get());
    EXPECT_LT(at.x, 640.0f) << "the accelerator is on the left";
    press(1, at);
    steps(1);
    EXPECT_EQ(set->throttle(), 1.0f);
    lift(1, at);
}

} // namespace
} // namespace kits_test
