/*
 * Feeds tilt, keys and mouse events to the plane's user control and reads back the roll, pitch,
 * yaw and throttle it works out. Platform code 1 stands for the phone and 0 for the desktop. In
 * the usual order, load builds a small scene and runs a frame so that the control finds its slider
 * and flight model, then input is injected, and more frames pass before the results are read. The
 * dragging test builds its own scene, because it needs a canvas and a UI system to carry the mouse
 * to the slider.
 */
#include "../../fixtures/car/CarScene.h"

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/vehicles/AeroplaneUserControl4Axis.h"
#include "kits/plane/FlightModel.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <ostream>

using cartest::CarEngine;

namespace {

class AeroplaneUserControlTest : public ::testing::Test {
protected:
    CarEngine f;
    eng::Input* input = nullptr;
    eng::Slider* bar = nullptr;      // an earlier slider, hidden: not the throttle
    eng::Slider* throttle = nullptr; // the first slider shown
    game::AeroplaneUserControl4Axis* control = nullptr;
    kits::FlightModel* model = nullptr;

    AeroplaneUserControlTest() {
        // The shared pointer is handed straight to the engine and the fixture keeps a plain one,
        // so input is valid only as long as the engine in f.
        input = &f.engine.addService(std::make_shared<eng::Input>());
        f.engine.addSystem(input);
    }

    void load(int platform, bool withModel = true) {
        f.build([&] {
            // The hidden slider is made before the shown one, so a search that ignored visibility
            // could settle on the wrong slider.
            eng::GameObject* barObject = f.object("Parking_bar", nullptr, false);
            bar = f.add<eng::Slider>(*barObject);
            throttle = f.add<eng::Slider>(*f.object("CargoPlane_slider"));
            eng::GameObject* plane = f.object("CargoPlane");
            if (withModel) {
                f.add<eng::Rigidbody>(*plane)->mass = 20000.0f;
                model = f.add<kits::FlightModel>(*plane);
            }
            control = f.add<game::AeroplaneUserControl4Axis>(*plane);
        });
        // Set after the build but before the first frame, so the control's first update already
        // runs for the chosen platform.
        control->platformCode = platform;
        f.frames(1);
    }
    void step() { f.frames(3); } // at least one physics step
    // Only the absolute position is filled in and the relative fields stay zero, so a movement has
    // to come from the difference between two calls.
    void moveMouse(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        input->handleEvent(e);
    }
};

TEST_F(AeroplaneUserControlTest, FindsItsFlightModelAndTheFirstShownSlider) {
    load(1);
    EXPECT_EQ(control->m_Aeroplane.get(), model);
    EXPECT_EQ(control->throtleInput.get(), throttle);
}

// One row of the tilt test. Roll is expected to be the tilt's x unchanged, and pitch to be twice
// the tilt's y less the calibration. With y at -0.5 and level at -0.7 that is 2 * 0.2 = 0.4.
struct TiltCase {
    glm::vec3 tilt;
    bool calibrated;
    float calibration;
    float roll;
    float pitch;
};
// GoogleTest names a failing row with this operator and would print raw bytes without it.
std::ostream& operator<<(std::ostream& o, const TiltCase& c) { return o << "tilt y " << c.tilt.y << " level " << c.calibration; }
class PhoneTilt : public AeroplaneUserControlTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(PhoneTilt, PitchIsTwiceTheTiltAwayFromLevelFlight) {
    const TiltCase& c = GetParam();
    // In the uncalibrated row the key stays absent and level counts as 0, so a y of -0.6 gives a
    // pitch of -1.2. That the result passes -1 also shows that pitch is not limited to one here.
    if (c.calibrated) f.store().setFloat(keys::TiltAdjustValue, c.calibration);
    load(1);
    throttle->setValue(0.6f);
    input->injectTilt(c.tilt);
    step();
    EXPECT_FLOAT_EQ(control->roll, c.roll);
    EXPECT_NEAR(control->pitch, c.pitch, 1e-6f);
    EXPECT_FLOAT_EQ(control->m_Throttle, 0.6f);
    EXPECT_EQ(control->m_Yaw, 0.0f);
    EXPECT_FALSE(control->m_AirBrakes);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, PhoneTilt,
    ::testing::Values(TiltCase{{0.0f, -0.7f, -0.7f}, true, -0.7f, 0.0f, 0.0f},  // held as calibrated
                      TiltCase{{0.25f, -0.3f, -0.9f}, true, -0.3f, 0.25f, 0.0f}, // any angle can be level
                      TiltCase{{-0.4f, -0.5f, -0.7f}, true, -0.7f, -0.4f, 0.4f},
                      TiltCase{{0.0f, -0.9f, -0.4f}, true, -0.7f, 0.0f, -0.4f},
                      TiltCase{{0.1f, -0.6f, -0.8f}, false, 0.0f, 0.1f, -1.2f})); // never calibrated

TEST_F(AeroplaneUserControlTest, TheSliderOpensTheThrottle) {
    eng::PhysicsWorld::install(f.engine);
    load(1);
    input->injectTilt({0.0f, -0.7f, -0.7f});
    // The same value as the tilt's y, which makes the pitch 0 while the throttle is being tried.
    f.store().setFloat(keys::TiltAdjustValue, -0.7f);
    throttle->setValue(1.0f);
    f.run(2.0);
    // A bound rather than an exact value, after two seconds of running: the model's own throttle
    // need not equal the slider at once. Closing it below gets four seconds.
    EXPECT_GT(model->throttle(), 0.5f) << "the flight model was handed the slider";
    throttle->setValue(0.0f);
    f.run(4.0);
    EXPECT_LT(model->throttle(), 0.1f);
}

TEST_F(AeroplaneUserControlTest, OnTheDesktopTheKeysOpenTheThrottle) {
    load(0);
    // The slider is left at 0.4 to show that a held key replaces it: the result is 2.0, not 2.4.
    throttle->setValue(0.4f);
    input->injectKey("up", true);
    f.run(1.0);
    EXPECT_NEAR(control->m_Throttle, 2.0f, 1e-3f) << "twice the full vertical axis";
    EXPECT_EQ(control->roll, 0.0f) << "a still mouse banks nothing";
    EXPECT_EQ(control->pitch, 0.0f);
    input->injectKey("up", false);
    // A sideways tilt of 0.5 would show up as roll if the desktop listened to it.
    input->injectTilt({0.5f, -0.2f, -0.8f});
    f.run(1.0);
    EXPECT_NEAR(control->m_Throttle, 0.4f, 1e-3f) << "let go, the slider's setting holds";
    EXPECT_EQ(control->roll, 0.0f) << "tilt is the phone's";
}

// The on-screen slider flies the plane on the desktop too, wherever it is shown.
struct DesktopThrottleCase {
    float slider;
    bool shown;
    // Null means that no key is held.
    const char* key;
    float throttle;
};
std::ostream& operator<<(std::ostream& o, const DesktopThrottleCase& c) {
    return o << "slider " << c.slider << (c.shown ? " shown" : " hidden") << ", key "
             << (c.key ? c.key : "none");
}
class DesktopThrottle : public AeroplaneUserControlTest,
                        public ::testing::WithParamInterface<DesktopThrottleCase> {};

TEST_P(DesktopThrottle, TheShownSliderSetsTheThrottleWhenNoKeyIsHeld) {
    const DesktopThrottleCase& c = GetParam();
    load(0);
    throttle->setValue(c.slider);
    // Hidden only after load has run a frame, when the control already holds this slider, so
    // visibility has to be looked at after the slider was found.
    if (!c.shown)
        throttle->gameObject().setActive(false);
    if (c.key)
        input->injectKey(c.key, true);
    f.run(0.5);
    EXPECT_NEAR(control->m_Throttle, c.throttle, 1e-3f);
}
// A held key wins over the slider, so "down" gives -2 even with the slider at 1. A hidden slider
// counts as 0 whatever its value, yet "up" still gives 2 without it.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopThrottle,
                         ::testing::Values(DesktopThrottleCase{0.7f, true, nullptr, 0.7f},
                                           DesktopThrottleCase{0.0f, true, nullptr, 0.0f},
                                           DesktopThrottleCase{1.0f, true, "down", -2.0f},
                                           DesktopThrottleCase{0.7f, false, nullptr, 0.0f},
                                           DesktopThrottleCase{0.7f, false, "up", 2.0f}));

// On the desktop the mouse is both the stick and the hand on the slider: dragging the throttle
// sets it and must not bank or pitch the plane on the way.
TEST_F(AeroplaneUserControlTest, DraggingTheThrottleWithTheMouseOpensItWithoutBanking) {
    auto* ui = &f.engine.addService(std::make_shared<eng::UiSystem>(f.engine));
    f.engine.addSystem(ui);
    f.build([&] {
        eng::GameObject* canvas = f.object("Canvas");
        f.add<eng::Canvas>(*canvas);
        eng::GameObject* sliderObject = f.object("CargoPlane_slider", canvas);
        auto* rect = f.add<eng::RectTransform>(*sliderObject);
        rect->anchoredPosition = {300, -250};
        rect->sizeDelta = {460, 64};
        f.add<eng::Image>(*sliderObject); // what the press lands on
        throttle = f.add<eng::Slider>(*sliderObject);
        eng::GameObject* plane = f.object("CargoPlane");
        // This plane has no flight model. The results are read from the control itself, which
        // works them out all the same.
        control = f.add<game::AeroplaneUserControl4Axis>(*plane);
    });
    control->platformCode = 0;
    f.frames(1);
    ASSERT_EQ(control->throtleInput.get(), throttle);

    // x and y are the left and bottom edges, z and w the width and height. The slider's middle row
    // is therefore r.y + r.w / 2 from the bottom, turned over against a screen 720 high.
    const glm::vec4 r = ui->screenRect(*throttle->gameObject().getComponent<eng::RectTransform>());
    const int y = 720 - int(r.y + r.w * 0.5f); // SDL counts from the top
    // Every event gets a frame of its own, so press, drag and release are seen one after the
    // other. SDL_Event is a union, which is why motion and button events fill different members.
    auto mouse = [&](Uint32 type, int x) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input->handleEvent(e);
        f.frames(1);
    };
    // The pointer is brought to the slider's left end before the press, so the jump there is not
    // part of the drag.
    mouse(SDL_MOUSEMOTION, int(r.x + 2));
    mouse(SDL_MOUSEBUTTONDOWN, int(r.x + 2));
    // Each step is 40 pixels, which would be a roll of 2 * 40 * 0.1 = 8 if the stick took it.
    for (int x = int(r.x) + 40; x <= int(r.x + r.z); x += 40) {
        mouse(SDL_MOUSEMOTION, x);
        EXPECT_EQ(control->roll, 0.0f) << "at " << x;
        EXPECT_EQ(control->pitch, 0.0f);
    }
    mouse(SDL_MOUSEBUTTONUP, int(r.x + r.z));
    EXPECT_GT(throttle->value(), 0.9f);
    EXPECT_NEAR(control->m_Throttle, throttle->value(), 1e-6f);
    mouse(SDL_MOUSEMOTION, int(r.x + r.z) - 100); // let go: the mouse is the stick again
    EXPECT_LT(control->roll, 0.0f);
    f.engine.removeSystem(ui);
}

TEST_F(AeroplaneUserControlTest, AMouseMovementIsOneFramesWorthForEveryStepOfThatFrame) {
    load(0);
    // This position and its frame set the starting point; otherwise the way from the old position
    // would be counted in the movement measured below.
    moveMouse(400, 300);
    f.frames(1);
    moveMouse(415, 290); // right and, as the screen counts downwards, up
    f.engine.frame(0.05f); // two physics steps in this frame
    // 15 pixels right at 0.1 each, doubled, make a roll of 3, and 10 pixels up make a pitch of 2.
    // Both steps must see the same movement: added up, roll would be 6, and used up by the first
    // step, it would be 0.
    EXPECT_NEAR(control->roll, 2.0f * 15 * 0.1f, 1e-4f);
    EXPECT_NEAR(control->pitch, 2.0f * 10 * 0.1f, 1e-4f);
    // No event came before this frame, so the movement must not carry over.
    f.engine.frame(0.05f);
    EXPECT_EQ(control->roll, 0.0f);
}

TEST_F(AeroplaneUserControlTest, APlaneWithoutItsModelIsReportedOnce) {
    load(1, false);
    // A full second covers many updates, so a count of one shows that the report is not repeated.
    f.run(1.0);
    EXPECT_EQ(f.log().count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(f.logContains("has no FlightModel"));
}

} // namespace
