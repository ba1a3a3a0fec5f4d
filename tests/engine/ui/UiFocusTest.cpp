// The keyboard's and the pad's focus on a small panel: where it starts, where the arrows and
// Tab take it, what a press and a back press do, and that a covered button never takes it.
#include "UiFixture.h"

#include "engine/ui/UiFocus.h"

namespace eng::test {
namespace {

class UiFocusTest : public UiFixture {
  protected:
    // A row of three over a wide button, and a back button in the top-left corner:
    //   back
    //   left  middle  right
    //         wide
    void SetUp() override {
        root = &canvas()->gameObject();
        back = button("Back_button", root, {-500, 280}, {80, 80});
        left = button("Left", root, {-300, 0});
        middle = button("Middle", root, {0, 40});
        right = button("Right", root, {300, 0});
        wide = button("Wide", root, {0, -200}, {600, 80});
        for (Button* b : {back, left, middle, right, wide})
            b->addClickListener([this, b] { clicked.push_back(b->gameObject().name()); });
        ui->focus().setBackNames({"Back_button"});
        frame();
    }

    void press(const char* key) {
        input->injectKey(key, true);
        input->injectKey(key, false);
        frame();
    }
    std::string focus() {
        Selectable* b = ui->focus().focused();
        return b ? b->gameObject().name() : "";
    }

    GameObject* root = nullptr;
    Button *back = nullptr, *left = nullptr, *middle = nullptr, *right = nullptr, *wide = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(UiFocusTest, TheFirstKeyShowsTheFocusNearTheMiddleThenArrowsMoveIt) {
    press("down");
    EXPECT_EQ(focus(), "Middle") << "the first move only shows it";
    EXPECT_TRUE(middle->focused);

    struct Step {
        const char* key;
        const char* lands;
    };
    const Step steps[] = {
        {"left", "Left"},       {"left", "Back_button"}, // up and away is still that way
        {"right", "Left"},      {"right", "Middle"},     {"right", "Right"},
        {"right", "Right"}, // nothing further that way: it stays
        {"down", "Wide"},       {"up", "Middle"},        {"up", "Back_button"},
        {"tab", "Left"},        {"tab", "Middle"},       {"pad dpdown", "Wide"},
        {"tab", "Back_button"}, // round the end, in scene order
    };
    for (const Step& s : steps) {
        std::string from = focus();
        press(s.key);
        EXPECT_EQ(focus(), s.lands) << s.key << " from " << from;
    }
    EXPECT_FALSE(middle->focused) << "only the focused button looks focused";
    EXPECT_TRUE(clicked.empty()) << "moving presses nothing";
}

TEST_F(UiFocusTest, APanelsWayForwardTakesTheFirstFocusOverTheMiddle) {
    // A level list: the middle of the screen holds a locked level, the play button lies below.
    ui->focus().setForwardNames({"Wide"});
    press("return");
    EXPECT_EQ(focus(), "Wide");
    EXPECT_TRUE(clicked.empty()) << "the first press only shows the focus";
    press("return");
    EXPECT_EQ(clicked, std::vector<std::string>{"Wide"});
}

TEST_F(UiFocusTest, EnterPressesTheFocusedButtonAndEscapePressesBack) {
    press("return");
    EXPECT_TRUE(clicked.empty()) << "the first press only shows the focus";
    EXPECT_TRUE(input->keyDown("return")) << "and leaves the key to other readers";
    press("return");
    press("space");
    press("pad a");
    EXPECT_EQ(clicked, (std::vector<std::string>{"Middle", "Middle", "Middle"}));
    EXPECT_FALSE(input->keyDown("pad a")) << "a press the focus acted on is taken";

    clicked.clear();
    press("escape");
    press("backspace");
    press("pad b");
    EXPECT_EQ(clicked, (std::vector<std::string>{"Back_button", "Back_button", "Back_button"}));
}

TEST_F(UiFocusTest, ACoveredButtonIsOutOfReachAndAPressGoesToWhatCoversIt) {
    // A lock over the middle button, as the level screen has: it takes the focus's press.
    Button* lock = button("Lock", root, {0, 40}, {220, 100});
    lock->addClickListener([this] { clicked.push_back("Lock"); });
    // A dimmer over the right button, as a popup's.
    GameObject* dim = element("Dim", root, {300, 0}, {260, 120});
    dim->addComponent<Image>();
    frame();

    press("down");
    EXPECT_EQ(focus(), "Lock");
    press("return");
    EXPECT_EQ(clicked, (std::vector<std::string>{"Lock"}));
    press("right");
    EXPECT_NE(focus(), "Right") << "a dimmed button cannot take the focus";
}

TEST_F(UiFocusTest, ATapHidesTheFocusAndAClosedGateRestsIt) {
    press("down");
    ASSERT_EQ(focus(), "Middle");
    tap(centreOf(&left->gameObject()));
    EXPECT_EQ(focus(), "");
    EXPECT_FALSE(middle->focused);

    bool open = false;
    ui->focus().setActiveWhen([&] { return open; });
    press("down");
    press("return");
    EXPECT_EQ(focus(), "");
    EXPECT_EQ(clicked, (std::vector<std::string>{"Left"})) << "only the tap clicked";
    EXPECT_TRUE(input->keyDown("return")) << "keys the focus does not use stay with the game";

    open = true;
    press("down");
    EXPECT_EQ(focus(), "Middle");
}

TEST_F(UiFocusTest, ASliderTakesTheFocusAndSidewaysKeysMoveItsValue) {
    // A volume slider under the wide button, as the settings panel has them.
    GameObject* go = element("Volume", root, {0, -320}, {400, 40});
    go->addComponent<Image>(); // the track, which takes the pointer
    auto* volume = go->addComponent<Slider>();
    volume->setMaxValue(100);
    volume->setValue(50);
    frame();

    press("down");
    press("down");
    press("down");
    ASSERT_EQ(focus(), "Volume");
    EXPECT_TRUE(volume->focused);
    press("right");
    press("pad dpright");
    EXPECT_FLOAT_EQ(volume->value(), 60.0f) << "each step is a twentieth of the range";
    press("left");
    EXPECT_FLOAT_EQ(volume->value(), 55.0f);
    for (int i = 0; i < 30; ++i)
        press("right");
    EXPECT_FLOAT_EQ(volume->value(), 100.0f) << "and stays in the range";
    EXPECT_EQ(focus(), "Volume") << "sideways keys do not leave a slider";
    press("return");
    EXPECT_TRUE(clicked.empty()) << "a slider has nothing to press";
    press("up");
    EXPECT_EQ(focus(), "Wide");
}

TEST_F(UiFocusTest, AFocusedButtonThatGoesAwayHandsTheFocusOn) {
    press("down");
    press("right");
    ASSERT_EQ(focus(), "Right");
    right->gameObject().setActive(false);
    frame();
    EXPECT_EQ(focus(), "Middle");
    engine.destroy(&middle->gameObject());
    frame();
    frame();
    EXPECT_NE(focus(), "");
    EXPECT_NE(focus(), "Middle");
}

} // namespace
} // namespace eng::test
