/*
 * Feeds keys, pointers, SDL events and tilt into Input and reads back the state it shows for each
 * frame. Injected and SDL input is queued and takes effect when the engine runs its next frame, so
 * the tests inject first, call frame(), then query. That frame also sets the edges and pointer
 * phases, which last for one frame, and moves the smoothed axes and the key-driven tilt by its
 * time step. An injected tilt is the exception and can be read at once.
 */
#include "engine/input/Input.h"
#include "engine/core/Engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace eng::test {
namespace {

class InputTest : public ::testing::Test {
  protected:
    InputTest() {
        // The engine holds Input as a service, and the same object is then added as a system so
        // that it takes part in each frame.
        input = &engine.addService(std::make_shared<Input>());
        engine.addSystem(input);
    }
    // The destructor body runs before the members are destroyed, so the engine is still alive to
    // take the system out.
    ~InputTest() override { engine.removeSystem(input); }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0f / 60.0f);
    }
    Engine engine;
    Input* input = nullptr;
};

TEST_F(InputTest, KeyEdgesHoldForOneFrame) {
    input->injectKey("w", true);
    EXPECT_FALSE(input->key("w")); // nothing changes between frames
    frame();
    EXPECT_TRUE(input->key("w"));
    EXPECT_TRUE(input->keyDown("w"));
    frame();
    EXPECT_TRUE(input->key("w"));
    EXPECT_FALSE(input->keyDown("w"));
    input->injectKey("w", false);
    frame();
    EXPECT_FALSE(input->key("w"));
    EXPECT_TRUE(input->keyUp("w"));
    frame();
    EXPECT_FALSE(input->keyUp("w"));

    // A tap shorter than a frame shows both edges.
    input->injectKey("space", true);
    input->injectKey("space", false);
    frame();
    EXPECT_TRUE(input->keyDown("space"));
    EXPECT_TRUE(input->keyUp("space"));
    EXPECT_FALSE(input->key("space"));
}

TEST_F(InputTest, AxesFollowTheKeysAtTheirRate) {
    input->injectKey("right", true);
    frame();
    EXPECT_FLOAT_EQ(input->axisRaw("Horizontal"), 1.0f);
    // The axis moves 3 units a second, so one frame gives 3/60 = 0.05 and full deflection takes 20
    // frames. The 30 below leave some to spare.
    EXPECT_NEAR(input->axis("Horizontal"), 3.0f / 60.0f, 1e-5f);
    frame(30);
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 1.0f);

    // Reversing snaps through zero instead of sliding back across it.
    input->injectKey("right", false);
    input->injectKey("a", true);
    frame();
    EXPECT_FLOAT_EQ(input->axisRaw("Horizontal"), -1.0f);
    // The value was 1 and is now -0.05: reset to zero, then one step the other way. Sliding back
    // would have given 0.95.
    EXPECT_NEAR(input->axis("Horizontal"), -3.0f / 60.0f, 1e-5f);

    // Both directions at once cancel; let go and it settles back to rest.
    input->injectKey("d", true);
    // "a" is still held from the reversal above, so adding "d" makes the raw axis -1 + 1 = 0.
    frame();
    EXPECT_FLOAT_EQ(input->axisRaw("Horizontal"), 0.0f);
    input->injectKey("a", false);
    input->injectKey("d", false);
    input->injectKey("w", true);
    frame(30);
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input->axis("Vertical"), 1.0f);
    // An unknown axis name reads as 0 and does not fail.
    EXPECT_FLOAT_EQ(input->axis("Nonsense"), 0.0f);
}

TEST_F(InputTest, PointerPhasesRunBeganMovedStationaryEnded) {
    input->injectPointer(4, {10, 20}, PointerPhase::Began);
    frame();
    ASSERT_NE(input->pointer(4), nullptr);
    EXPECT_EQ(input->pointer(4)->phase, PointerPhase::Began);
    // No event arrives before this frame, so a pointer still held turns from Began to Stationary.
    frame();
    EXPECT_EQ(input->pointer(4)->phase, PointerPhase::Stationary);
    input->injectPointer(4, {15, 20}, PointerPhase::Moved);
    input->injectPointer(4, {18, 24}, PointerPhase::Moved);
    frame();
    EXPECT_EQ(input->pointer(4)->phase, PointerPhase::Moved);
    // The delta covers the whole frame, from (10, 20) to (18, 24), and not just the last of the
    // two moves. The single events stay available in pointerEvents.
    EXPECT_EQ(input->pointer(4)->delta, glm::vec2(8, 4));
    EXPECT_EQ(input->pointerEvents().size(), 2u);
    input->injectPointer(4, {18, 24}, PointerPhase::Ended);
    frame();
    EXPECT_EQ(input->pointer(4)->phase, PointerPhase::Ended);
    // Ended is visible for exactly one frame, after which the pointer is gone and the lookup gives
    // null.
    frame();
    EXPECT_EQ(input->pointer(4), nullptr);
    EXPECT_TRUE(input->pointers().empty());
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

void expectAt(const Pointer* p, glm::vec2 where) {
    // A fatal failure leaves only this helper, which is enough to keep the lines below from
    // dereferencing null.
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->position.x, where.x, 1e-3f) << "pointer " << p->id;
    EXPECT_NEAR(p->position.y, where.y, 1e-3f) << "pointer " << p->id;
}

TEST_F(InputTest, SdlEventsBecomeNamedKeysAndPointersInDrawablePixels) {
    // A drawable of 2000 by 1000 pixels with 2 pixels to each window point. Fingers scale by the
    // size, the mouse by the density.
    input->setDisplayMetrics(2000, 1000, 2.0f);
    input->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    input->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN));
    input->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_h));
    input->handleEvent(fingerEvent(SDL_FINGERDOWN, 77, 0.25f, 0.1f));
    input->handleEvent(fingerEvent(SDL_FINGERDOWN, 91, 0.75f, 0.9f));
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100; // window points
    click.button.y = 100;
    input->handleEvent(click);
    frame();
    EXPECT_TRUE(input->key("left"));
    EXPECT_TRUE(input->key("return"));
    EXPECT_TRUE(input->key("h"));
    // Fingers: ids from 1, y flipped so the bottom is 0.
    expectAt(input->pointer(1), {500, 900});
    // x is 0.75 * 2000 = 1500 and y is (1 - 0.9) * 1000 = 100.
    expectAt(input->pointer(2), {1500, 100});
    // The mouse is pointer 0. Its point (100, 100) is pixel (200, 200) from the top, and flipping
    // y gives 1000 - 200 = 800.
    expectAt(input->pointer(0), {200, 800});

    // The first finger lifts; the next touch takes the free id 1 again.
    input->handleEvent(fingerEvent(SDL_FINGERUP, 77, 0.25f, 0.1f));
    frame();
    // Finger 91 is still down and keeps id 2, so the lowest free id is 1.
    input->handleEvent(fingerEvent(SDL_FINGERDOWN, 12, 0.5f, 0.5f));
    frame();
    expectAt(input->pointer(1), {1000, 500});

    // Losing focus lets go of everything, so nothing stays held.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->handleEvent(focus);
    frame();
    EXPECT_FALSE(input->key("left"));
    // Focus loss produces a normal release edge, so code waiting for keyUp still sees one.
    EXPECT_TRUE(input->keyUp("left"));
    for (const Pointer& p : input->pointers())
        EXPECT_EQ(p.phase, PointerPhase::Ended) << p.id;
}

TEST_F(InputTest, DesktopTiltRestsUprightAndTipsWithKeys) {
    EXPECT_EQ(Input::platformCode(), 0);
    frame();
    EXPECT_FALSE(input->hasAccelerometer());
    EXPECT_EQ(input->tilt(), glm::vec3(0, -1, 0));

    input->injectKey("l", true);
    frame(60);
    glm::vec3 right = input->tilt();
    EXPECT_GT(right.x, 0.5f); // rolled right: gravity towards the screen's right edge
    // Tilting turns the gravity vector and does not stretch it, so its length stays 1.
    EXPECT_NEAR(glm::length(right), 1.0f, 1e-5f);
    input->injectKey("l", false);
    input->injectKey("i", true);
    frame(60);
    // With "l" released, a second is enough for the sideways roll to return to zero while "i" tips
    // the other way.
    EXPECT_NEAR(input->tilt().x, 0.0f, 1e-5f);
    EXPECT_LT(input->tilt().z, -0.5f); // top away from the player: the screen faces up

    input->injectTilt({0.3f, -0.9f, -0.1f});
    // The injected vector comes back at once and exactly as given, without being normalised (its
    // length is about 0.95). It replaces the key-driven tilt until clearTilt.
    EXPECT_EQ(input->tilt(), glm::vec3(0.3f, -0.9f, -0.1f));
    input->clearTilt();
    input->injectKey("i", false);
    frame(60);
    EXPECT_NEAR(input->tilt().y, -1.0f, 1e-5f);
}

} // namespace
} // namespace eng::test
