// The bot's thumbs on the kits' on-screen controls, through the real pointer path (Input ->
// interface system -> widgets) on a 1280x720 screen: no key is pressed, the pedal thumb holds
// one pedal at a time, the steering thumb holds an arrow or turns the wheel round no faster
// than a thumb does, and release lifts them both.
#include "tests/kits/KitFixture.h"

#include "engine/ui/UiSystem.h"
#include "kits/car/CarControls.h"
#include "kits/car/CarKitSettings.h"
#include "tools/AutopilotTouch.h"

namespace kits_test {
namespace {

using Pedal = tools::AutopilotPress::Pedal;

class AutopilotThumbs : public KitFixture {
  protected:
    AutopilotThumbs() {
        ui = &engine.addService(std::make_shared<eng::UiSystem>(engine));
        engine.addSystem(ui);
        ui->setScreenSize({1280, 720});
    }
    ~AutopilotThumbs() override { engine.removeSystem(ui); }

    kits::CarControls* carControls(bool wheel) {
        kits::CarKitSettings::of(engine).useSteeringWheelAsSteer = wheel;
        eng::GameObject* set = spawn("KitCarControls", {0, 0, 0});
        steps(2);
        return set ? set->getComponent<kits::CarControls>() : nullptr;
    }
    // Frames of the same touches, the thumbs moving ahead of each as the bot's do.
    void touch(const tools::AutopilotPress& press, float wheel, int frames) {
        for (int i = 0; i < frames; ++i) {
            thumbs.apply(engine, *input, press, wheel, eng::Time::kFixedDeltaTime);
            steps(1);
        }
    }

    eng::UiSystem* ui = nullptr;
    tools::AutopilotTouch thumbs;
};

TEST_F(AutopilotThumbs, HoldOnePedalAndAnArrowAndLetGoOfBoth) {
    kits::CarControls* set = carControls(false);
    ASSERT_TRUE(set);
    touch({.steer = 1, .pedal = Pedal::Gas}, 0.0f, 10);
    EXPECT_TRUE(set->rightButton->held());
    EXPECT_FALSE(set->leftButton->held());
    EXPECT_EQ(set->throttle(), 1.0f);
    EXPECT_GT(set->steer(), 0.3f);
    EXPECT_FALSE(input->anyKey()) << "only the screen is touched";

    touch({.steer = -1, .pedal = Pedal::Handbrake}, 0.0f, 10);
    EXPECT_TRUE(set->leftButton->held());
    EXPECT_FALSE(set->rightButton->held());
    EXPECT_EQ(set->throttle(), 0.0f) << "the thumb left the accelerator for the handbrake";
    EXPECT_TRUE(set->handbrakeHeld());

    thumbs.release(*input);
    steps(2);
    EXPECT_FALSE(set->leftButton->held() || set->handbrakeHeld() || set->brake() > 0.0f);
}

TEST_F(AutopilotThumbs, TurnTheWheelRoundAtAThumbsPace) {
    kits::CarControls* set = carControls(true);
    ASSERT_TRUE(set);
    ASSERT_TRUE(thumbs.wheelShown(engine));
    const float full = set->steeringWheel->maxAngle;
    // Half a turn of lock asked for at once: the wheel follows at the thumb's pace.
    touch({.pedal = Pedal::Brake}, 0.5f, 10);
    const float reached = set->steeringWheel->angle();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LE(reached, tools::AutopilotTouch::kWheelRate * 10 * eng::Time::kFixedDeltaTime + 1.0f);
    EXPECT_EQ(set->brake(), 1.0f);
    touch({.pedal = Pedal::Brake}, 0.5f, 50);
    EXPECT_NEAR(set->steeringWheel->angle(), 0.5f * full, 2.0f);
    EXPECT_NEAR(thumbs.steerAxis(engine), 0.5f, 0.02f);
    // And back the other way, past the top of the wheel.
    touch({}, -0.5f, 100);
    EXPECT_NEAR(set->steeringWheel->angle(), -0.5f * full, 2.0f);
    EXPECT_EQ(set->brake(), 0.0f);
}

} // namespace
} // namespace kits_test
