/*
 * Drives injected pointers through Input and UiSystem and checks which object receives them. Tests
 * build a canvas with the UiFixture helpers, inject phases at pixel positions and run a frame,
 * since the events take effect there. They then read click counts, held states or the hit test's
 * answer. Covered are what may block a button, how press and release pair up, the click sound,
 * several fingers at once and the order of overlapping targets.
 */
#include "UiFixture.h"

#include "engine/audio/Audio.h"

namespace eng::test {
namespace {

// What lies over a level button when the player taps its centre.
enum class Blocker {
    None,
    Lock,
    LockNoRaycast,
    LockInactive,
    LockImageDisabled,
    LockOnCanvasAbove,
    LockOnCanvasBelow,
    LockUnderTheButton,
    NonInteractableButtonOver
};

// One way to cover the button: name becomes the end of the test's name, and clicks tells whether
// the tap should still reach the button underneath.
struct BlockCase {
    const char* name;
    Blocker blocker;
    bool clicks;
};

class BlockingTest : public UiFixture, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockingTest, TopmostRaycastTargetTakesThePress) {
    const BlockCase& bc = GetParam();
    Canvas* c = canvas("Canvas", 0);
    // On one canvas a later sibling lies over an earlier one, so the lock that belongs under the
    // button has to be created before it.
    GameObject* lockFirst = nullptr;
    if (bc.blocker == Blocker::LockUnderTheButton)
        lockFirst = element("Lock", &c->gameObject(), {0, 0}, {120, 120});
    Button* level = button("Level_4", &c->gameObject(), {0, 0});
    int clicks = 0;
    level->addClickListener([&] { ++clicks; });

    GameObject* lock = lockFirst;
    switch (bc.blocker) {
    case Blocker::LockOnCanvasAbove:
        lock = element("Lock", &canvas("Top", 5)->gameObject(), {0, 0}, {120, 120});
        break;
    case Blocker::LockOnCanvasBelow:
        // This canvas is created after the button's own, yet its sort order of -5 against 0 puts
        // it underneath: sort order decides before creation order.
        lock = element("Lock", &canvas("Bottom", -5)->gameObject(), {0, 0}, {120, 120});
        break;
    case Blocker::None:
    case Blocker::LockUnderTheButton:
        break;
    case Blocker::NonInteractableButtonOver:
        // The cover cannot click, but its image still takes the press, so the level button beneath
        // gets nothing.
        button("Cover", &c->gameObject(), {0, 0})->interactable = false;
        break;
    // The remaining cases all put the lock over the button on the same canvas and differ only in
    // the switch turned off below.
    default:
        lock = element("Lock", &c->gameObject(), {0, 0}, {120, 120});
    }
    // Only the Image makes the lock a possible target, as element() gives it no more than a rect.
    // The cases without a lock skip this block.
    if (lock) {
        auto* img = lock->addComponent<Image>();
        img->shape = ImageShape::Lock;
        if (bc.blocker == Blocker::LockNoRaycast)
            img->raycastTarget = false;
        if (bc.blocker == Blocker::LockImageDisabled)
            img->setEnabled(false);
        if (bc.blocker == Blocker::LockInactive)
            lock->setActive(false);
    }

    tap(centreOf(&level->gameObject()));
    EXPECT_EQ(clicks, bc.clicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Blockers, BlockingTest,
    ::testing::Values(BlockCase{"NothingOver", Blocker::None, true},
                      BlockCase{"LockOver", Blocker::Lock, false},
                      BlockCase{"LockNotARaycastTarget", Blocker::LockNoRaycast, true},
                      BlockCase{"LockInactive", Blocker::LockInactive, true},
                      BlockCase{"LockImageDisabled", Blocker::LockImageDisabled, true},
                      BlockCase{"LockOnCanvasAbove", Blocker::LockOnCanvasAbove, false},
                      BlockCase{"LockOnCanvasBelow", Blocker::LockOnCanvasBelow, true},
                      BlockCase{"LockEarlierSibling", Blocker::LockUnderTheButton, true},
                      BlockCase{"NonInteractableButtonOver", Blocker::NonInteractableButtonOver,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, ClickNeedsPressAndReleaseOnTheSameButton) {
    Canvas* c = canvas();
    Button* a = button("A", &c->gameObject(), {-300, 0});
    Button* b = button("B", &c->gameObject(), {300, 0});
    auto* label = engine.createObject("Label", &a->gameObject())->addComponent<Text>();
    label->text = "Play";

    // On a's label: the press reaches the button the label belongs to.
    tap(centreOf(&a->gameObject()));
    EXPECT_EQ(a->clickCount(), 1);

    // Pressed on a, let go on b: neither clicks, and a is no longer held afterwards.
    input->injectPointer(0, centreOf(&a->gameObject()), PointerPhase::Began);
    frame();
    EXPECT_TRUE(a->held());
    input->injectPointer(0, centreOf(&b->gameObject()), PointerPhase::Moved);
    input->injectPointer(0, centreOf(&b->gameObject()), PointerPhase::Ended);
    frame();
    EXPECT_EQ(a->clickCount(), 1);
    EXPECT_EQ(b->clickCount(), 0);
    EXPECT_FALSE(a->held());

    // Press and release between two frames still clicks.
    input->injectPointer(3, centreOf(&b->gameObject()), PointerPhase::Began);
    input->injectPointer(3, centreOf(&b->gameObject()), PointerPhase::Ended);
    frame();
    EXPECT_EQ(b->clickCount(), 1);

    // A button that is not interactable neither clicks by pointer nor by code.
    b->interactable = false;
    // The count stays at 1 from the tap before, and click() reports the refusal by returning
    // false.
    tap(centreOf(&b->gameObject()));
    EXPECT_FALSE(b->click());
    EXPECT_EQ(b->clickCount(), 1);
}

TEST_F(UiFixture, ClickPlaysTheClickSoundOnlyWhenOneIsSet) {
    engine.addService(std::make_shared<Audio>(engine.log(), AudioOptions{false}));
    Canvas* c = canvas();
    Button* quiet = button("Quiet", &c->gameObject(), {-300, 0});
    Button* loud = button("Loud", &c->gameObject(), {300, 0});
    auto* sound = engine.createObject("Sfx")->addComponent<AudioSource>();
    sound->clip = "click";
    loud->clickSound = sound;
    // The sound exists already, so this shows that a button without a clickSound doesn't start one
    // belonging to another button.
    tap(centreOf(&quiet->gameObject()));
    EXPECT_FALSE(sound->isPlaying());
    input->injectPointer(0, centreOf(&loud->gameObject()), PointerPhase::Began);
    input->injectPointer(0, centreOf(&loud->gameObject()), PointerPhase::Ended);
    frame();
    EXPECT_TRUE(sound->isPlaying());
}

// Each pointer number is a separate finger: 1 holds the gas, 2 presses the ordinary button and 3
// comes later for the brake. No finger's release may disturb what another one holds.
TEST_F(UiFixture, TwoFingersHoldTwoButtonsAtOnce) {
    Canvas* c = canvas();
    GameObject* brakeGo = element("Brake", &c->gameObject(), {-400, -200}, {150, 150});
    brakeGo->addComponent<Image>();
    auto* brake = brakeGo->addComponent<HoldButton>();
    GameObject* gasGo = element("Gas", &c->gameObject(), {400, -200}, {150, 150});
    gasGo->addComponent<Image>();
    auto* gas = gasGo->addComponent<HoldButton>();
    Button* left = button("Left", &c->gameObject(), {-100, -200}, {100, 100});

    input->injectPointer(1, centreOf(gasGo), PointerPhase::Began);
    frame();
    input->injectPointer(2, centreOf(&left->gameObject()), PointerPhase::Began);
    frame();
    EXPECT_TRUE(gas->held());
    EXPECT_TRUE(left->held());
    EXPECT_FALSE(brake->held());

    // The gas finger slides off its pedal: the pedal stays held until that finger lifts.
    input->injectPointer(1, {5, 5}, PointerPhase::Moved);
    input->injectPointer(2, centreOf(&left->gameObject()), PointerPhase::Ended);
    frame();
    EXPECT_TRUE(gas->held());
    EXPECT_FALSE(left->held());
    EXPECT_EQ(left->clickCount(), 1);

    input->injectPointer(3, centreOf(brakeGo), PointerPhase::Began);
    frame();
    EXPECT_TRUE(brake->held());
    // The finger ends far from the pedal, so the release has to go to the object that took the
    // press, not to whatever lies at that pixel.
    input->injectPointer(1, {5, 5}, PointerPhase::Ended);
    frame();
    EXPECT_FALSE(gas->held());
    EXPECT_TRUE(brake->held());

    // A pedal hidden while held lets go, and is not stuck when it comes back.
    brakeGo->setActive(false);
    // Checked without running a frame: hiding the object must drop the hold at once.
    EXPECT_FALSE(brake->held());
    brakeGo->setActive(true);
    EXPECT_FALSE(brake->held());
    // Finger 3 has been down all along. Its late release reaches a pedal that already let go and
    // must change nothing.
    input->injectPointer(3, centreOf(brakeGo), PointerPhase::Ended);
    frame();
    EXPECT_FALSE(brake->held());
}

TEST_F(UiFixture, HitTestFindsTheTopmostTarget) {
    Canvas* c = canvas();
    GameObject* back = element("Back", &c->gameObject(), {0, 0}, {600, 400});
    back->addComponent<Image>();
    // Front is a child of back, and a child lies over its parent.
    GameObject* front = element("Front", back, {0, 0}, {100, 100});
    front->addComponent<Image>();
    glm::vec2 centre = centreOf(front);
    EXPECT_EQ(ui->hitTest(centre), front);
    // 150 pixels to the right is past front's half width of 50 units but within back's 300, at a
    // scale near 1.
    EXPECT_EQ(ui->hitTest(centre + glm::vec2(150, 0)), back);
    EXPECT_EQ(ui->hitTest({2, 2}), nullptr);
    // Disabling the canvas takes everything on it out of the hit test, though the objects
    // themselves stay active.
    c->setEnabled(false);
    EXPECT_EQ(ui->hitTest(centre), nullptr);
}

} // namespace
} // namespace eng::test
