/*
 * Plays a blackout, a list of sprites or colours stepped through in game time on one image, and
 * checks when the screen switches itself off. make() builds the screen inactive, raise() notes the
 * game time and activates it, and until() counts from that moment, so it needs a raise() before
 * it. A last test covers a slider that empties whenever it is shown.
 */
#include "../../fixtures/flow/FlowEngine.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/flow/BlackScreen.h"
#include "game/flow/Slider_Value.h"

#include <gtest/gtest.h>

using flowtest::FlowEngine;

namespace {

class BlackScreenTest : public ::testing::Test {
  protected:
    FlowEngine f;
    eng::GameObject* screen = nullptr;
    eng::Image* image = nullptr;
    game::BlackScreen* black = nullptr;

    void make(int frames) {
        f.build([&] {
            screen = f.object("BlackScreen", nullptr, false);
            image = f.add<eng::Image>(*screen);
            black = f.add<game::BlackScreen>(*screen);
            for (int i = 0; i < frames; ++i)
                black->Black_image.push_back("black_" + std::to_string(i));
        });
        f.frames(1);
    }
    // Frames of a quarter of the frame pace, until t seconds of game time after the raise.
    void until(double t) { f.runUntilGameTime(raisedAt + t, game::BlackScreen::kFramePace / 4); }
    void raise() {
        // Read before the activation, because the first frame already appears inside setActive().
        raisedAt = f.engine.time().time();
        screen->setActive(true);
    }
    double raisedAt = 0;
};

TEST_F(BlackScreenTest, FiveFramesPlayHoldAndSwitchOff) {
    make(5);
    raise();
    EXPECT_EQ(image->sprite, "black_0") << "the first frame at once";
    // The times checked lie between two frame changes and not on one, since the clock moves in
    // quarter steps of the pace.
    until(0.075);
    EXPECT_EQ(image->sprite, "black_0");
    EXPECT_EQ(black->num, 0);
    until(0.135);
    EXPECT_EQ(image->sprite, "black_1");
    until(0.305);
    EXPECT_EQ(image->sprite, "black_4");
    EXPECT_EQ(black->num, 4);
    // Pins the switch-off to a window of 0.03 s, about two seconds after the last frame came up.
    until(2.29);
    EXPECT_TRUE(screen->activeSelf());
    until(2.32);
    EXPECT_FALSE(screen->activeSelf());

    // Raised again: the whole blackout from frame 0.
    raise();
    EXPECT_EQ(image->sprite, "black_0");
    until(0.135);
    EXPECT_EQ(image->sprite, "black_1");
    until(2.4);
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(BlackScreenTest, FourFramesStayUpOnTheLastFrame) {
    make(4);
    raise();
    // The blackout ends only from index 4. Four frames stop at index 3, so the screen stays up
    // however long it runs.
    until(5.0);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(image->sprite, "black_3");
    EXPECT_EQ(black->num, 3);
}

TEST_F(BlackScreenTest, HoldsStillWhileTheGameIsFrozen) {
    make(5);
    raise();
    until(0.135);
    f.engine.time().setTimeScale(0.0f);
    // These five seconds add no game time, so the blackout waits on frame 1 and completes only
    // after the scale is back at 1.
    f.run(5.0);
    EXPECT_EQ(image->sprite, "black_1");
    EXPECT_TRUE(screen->activeSelf());
    f.engine.time().setTimeScale(1.0f);
    f.run(2.5);
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(BlackScreenTest, WithoutFramesItIsLoggedAndStillRunsItsCourse) {
    make(0);
    black->num = 4; // the last showing ended on its fifth frame
    raise();
    EXPECT_TRUE(f.logContains("field 'Black_image'"));
    // Shorter than the 2.29 s at which a five-frame showing is still up: with no frames to step
    // through, only the hold remains.
    f.run(2.1);
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(BlackScreenTest, ColourFramesDarkenTheScreenWithoutSprites) {
    make(0);
    // The last two digits are the alpha: 0x33 is 51, and 51 / 255 = 0.2; frame 2 has 0x99, 153 /
    // 255 = 0.6.
    black->Black_image = {"#00000033", "#00000066", "#00000099", "#000000cc", "#000000ff"};
    // A sprite left on the image has to be cleared, or it would be drawn in the frame's colour.
    image->sprite = "left/over.png";
    raise();
    EXPECT_EQ(image->sprite, "");
    EXPECT_NEAR(image->color.a, 0.2f, 1e-3f);
    until(0.195);
    EXPECT_NEAR(image->color.a, 0.6f, 1e-3f) << "frame 2";
    until(0.305);
    EXPECT_EQ(image->color, glm::vec4(0, 0, 0, 1));
    until(2.4);
    EXPECT_FALSE(screen->activeSelf());
}

TEST(SliderValue, EmptiesTheSliderEachTimeItIsShown) {
    FlowEngine f;
    eng::GameObject* bar = nullptr;
    eng::Slider* slider = nullptr;
    f.build([&] {
        bar = f.object("Parking_bar");
        slider = f.add<eng::Slider>(*bar);
        f.add<game::Slider_Value>(*bar);
    });
    f.frames(1);
    slider->setMaxValue(10.0f);
    slider->setValue(7.0f);
    bar->setActive(false);
    // Hiding keeps the 7; it is the next activation that sets the value to 0.
    EXPECT_EQ(slider->value(), 7.0f);
    bar->setActive(true);
    EXPECT_EQ(slider->value(), 0.0f);
}

} // namespace
