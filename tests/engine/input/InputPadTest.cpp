// The pad as Input reads it: dead zones, the movement axes shared with the keys (whichever
// moved last drives each axis), and pad buttons as keys. Values are injected as the
// controller layer reports them, so no device is needed.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>

namespace eng::test {
namespace {

class InputPadTest : public ::testing::Test {
  protected:
    InputPadTest() {
        input = &engine.addService(std::make_shared<Input>());
        engine.addSystem(input);
    }
    ~InputPadTest() override { engine.removeSystem(input); }
    void frame() { engine.frame(1.0f / 60.0f); }
    Engine engine;
    Input* input = nullptr;
};

TEST_F(InputPadTest, DeadZonesTakeOutRestingJitterAndRescaleTheRest) {
    struct Case {
        const char* axis;
        float reported;
        float read;
    };
    const Case cases[] = {
        {"leftx", 0.15f, 0.0f},       {"leftx", 0.2f, 0.0f},
        {"leftx", 0.6f, 0.5f},        {"leftx", -1.0f, -1.0f},
        {"lefty", -0.6f, -0.5f},      {"righttrigger", 0.04f, 0.0f},
        {"righttrigger", 1.0f, 1.0f}, {"lefttrigger", -1.0f, 0.0f},
        {"rightx", 5.0f, 1.0f}, // out of range is clamped
    };
    for (const Case& c : cases) {
        input->injectPadAxis(c.axis, c.reported);
        frame();
        EXPECT_NEAR(input->padAxis(c.axis), c.read, 1e-5f) << c.axis << " at " << c.reported;
    }
    EXPECT_EQ(input->padAxis("nonsense"), 0.0f);
}

TEST_F(InputPadTest, WhicheverMovedLastDrivesEachAxis) {
    // The stick steers, analogue and at once.
    input->injectPadAxis("leftx", 1.0f);
    frame();
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 1.0f);
    input->injectPadAxis("leftx", 0.05f); // let go: back to rest is a move too
    frame();
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 0.0f);

    // A key pressed after it takes the steering over, at the keys' own pace ...
    input->injectKey("left", true);
    frame();
    EXPECT_FLOAT_EQ(input->axisRaw("Horizontal"), -1.0f);
    // ... while the triggers still own the other axis alone.
    input->injectPadAxis("righttrigger", 1.0f);
    input->injectPadAxis("lefttrigger", 0.5f);
    frame();
    EXPECT_NEAR(input->axisRaw("Vertical"), 1.0f - (0.5f - 0.05f) / 0.95f, 1e-5f);
    EXPECT_FLOAT_EQ(input->axisRaw("Horizontal"), -1.0f);

    // Jitter inside the dead zone does not take the axis back from the key.
    input->injectPadAxis("leftx", 0.1f);
    frame();
    input->injectPadAxis("leftx", 0.12f);
    frame();
    EXPECT_FLOAT_EQ(input->axisRaw("Horizontal"), -1.0f);

    // Real movement does; and letting the key go afterwards hands it back to the keys (0).
    input->injectPadAxis("leftx", -0.6f);
    frame();
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), -0.5f);
    input->injectKey("left", false);
    frame();
    EXPECT_FLOAT_EQ(input->axisRaw("Horizontal"), 0.0f);

    // The d-pad moves the axes too, over the stick while held.
    input->injectPadAxis("leftx", 0.6f);
    input->injectKey("pad dpleft", true);
    frame();
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), -1.0f);
    input->injectKey("pad dpleft", false);
    frame();
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 0.5f);
}

TEST_F(InputPadTest, ReleaseAllLetsGoOfPadButtonsAndAxes) {
    input->injectKey("pad a", true);
    input->injectPadAxis("righttrigger", 1.0f);
    frame();
    ASSERT_TRUE(input->key("pad a"));
    ASSERT_FLOAT_EQ(input->axisRaw("Vertical"), 1.0f);
    input->releaseAll();
    frame();
    EXPECT_FALSE(input->key("pad a"));
    EXPECT_EQ(input->padAxis("righttrigger"), 0.0f);
    EXPECT_EQ(input->axisRaw("Vertical"), 0.0f) << "the car must not drive on by itself";
}

TEST_F(InputPadTest, ATakenKeyPressIsNotSeenAgainThatFrame) {
    input->injectKey("escape", true);
    frame();
    input->takeKey("escape");
    EXPECT_FALSE(input->keyDown("escape"));
    EXPECT_TRUE(input->key("escape")) << "it is still held";
}

} // namespace
} // namespace eng::test
