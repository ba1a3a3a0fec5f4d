// The bot's hands: the keys it presses so that the kits' driver inputs read the steering and
// pedals it wants, and the tilt it lends the plane's control.
#include "tools/AutopilotKeys.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct AutopilotHands : ::testing::Test {
    eng::Engine engine;
    eng::Input* input = nullptr;
    tools::AutopilotKeys keys;

    AutopilotHands() {
        input = &engine.addService(std::make_shared<eng::Input>());
        engine.addSystem(input);
    }
    ~AutopilotHands() override { engine.removeSystem(input); }

    // Frames with the same wish, pressed ahead of each (as the bot does from its system).
    void hold(const tools::AutopilotControls& c, int frames) {
        for (int i = 0; i < frames; ++i) {
            keys.apply(*input, c, kFrame);
            engine.frame(kFrame);
        }
    }
};

TEST_F(AutopilotHands, SteeringAxisSettlesOnTheSteeringAskedFor) {
    for (float want : {0.37f, -0.8f, 0.0f, 1.0f, 0.12f}) {
        tools::AutopilotControls c;
        c.steer = want;
        hold(c, 40);
        // One frame's swing of the axis either side, at most.
        float worst = 0.0f;
        for (int i = 0; i < 20; ++i) {
            hold(c, 1);
            worst = std::max(worst, std::fabs(input->axis("Horizontal") - want));
        }
        EXPECT_LE(worst, tools::AutopilotKeys::kAxisRate * kFrame + 1e-4f) << want;
    }
}

TEST_F(AutopilotHands, PartPedalIsPressedForThatShareOfTheFramesAndOnePedalAtATime) {
    auto count = [&](float throttle, float brake, int& up, int& down, int& both) {
        tools::AutopilotControls c;
        c.throttle = throttle;
        c.brake = brake;
        up = down = both = 0;
        for (int i = 0; i < 120; ++i) {
            hold(c, 1);
            up += input->key("up");
            down += input->key("down");
            both += input->key("up") && input->key("down");
        }
    };
    int up = 0, down = 0, both = 0;
    count(0.25f, 0.0f, up, down, both);
    EXPECT_NEAR(up, 30, 1);
    EXPECT_EQ(down, 0);
    count(0.0f, 0.5f, up, down, both);
    EXPECT_NEAR(down, 60, 1);
    // Both together cancel out in the vertical axis: the accelerator wins.
    count(1.0f, 1.0f, up, down, both);
    EXPECT_EQ(up, 120);
    EXPECT_EQ(both, 0);
}

TEST_F(AutopilotHands, LettingGoReleasesOnlyItsOwnKeysAndGivesTheTiltBack) {
    input->injectKey("w", true); // the player's own finger
    tools::AutopilotControls c;
    c.throttle = 1.0f;
    c.handbrake = true;
    hold(c, 2);
    keys.tilt(*input, {0.3f, -0.6f, -0.7f});
    engine.frame(kFrame);
    EXPECT_TRUE(input->key("up"));
    EXPECT_TRUE(input->key("space"));
    EXPECT_FLOAT_EQ(input->tilt().x, 0.3f);

    keys.release(*input);
    keys.untilt(*input);
    engine.frame(kFrame);
    EXPECT_FALSE(input->key("up"));
    EXPECT_FALSE(input->key("space"));
    EXPECT_TRUE(input->key("w"));
    EXPECT_FLOAT_EQ(input->tilt().x, 0.0f);
    EXPECT_FLOAT_EQ(input->tilt().y, -1.0f) << "the stand-in's resting phone again";
}

} // namespace
