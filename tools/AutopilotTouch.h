// AutopilotTouch: the bot's two thumbs on the on-screen controls of the car or motorbike kit,
// pressing them through the real pointer path, as a finger on the screen does (the input
// layer's pointer injection, then the interface's routing to whatever lies under it). The
// left thumb steers: it holds the left or right button, or, where the car kit shows its
// wheel, rests on the wheel's rim and turns it round towards the steering asked for, no
// faster than a thumb turns it. The right thumb holds the accelerator, the brake or the
// handbrake, one at a time. Moving to another button is a lift and a new touch.
// Contract:
// - It presses only what is shown: with no control set active, or a button hidden, that
//   thumb lifts and nothing is pressed.
// - release() lifts both thumbs; it is the only way its pointers end.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tools/AutopilotKeys.h"

#include <glm/glm.hpp>

namespace eng {
class Engine;
class Input;
} // namespace eng

namespace tools {

class AutopilotTouch {
  public:
    // Wheel degrees a second a thumb turns the on-screen wheel.
    static constexpr float kWheelRate = 360.0f;

    // Where the on-screen steering stands now, -1..1, positive right.
    float steerAxis(eng::Engine& engine) const;
    // Whether the steering is the wheel (turned to a value) rather than buttons (held).
    bool wheelShown(eng::Engine& engine) const;

    // This frame's touches: the buttons of `press`, and on the wheel the steering `wheel`
    // (-1..1) the thumb turns towards; `dt` is the frame's length.
    void apply(eng::Engine& engine, eng::Input& input, const AutopilotPress& press, float wheel,
               float dt);
    void release(eng::Input& input);

  private:
    struct Thumb {
        Thumb(int first, int second) : ids{first, second} {}
        int ids[2];   // a lift and the next touch in one frame are two pointers
        int turn = 0; // which of the two is down
        bool down = false;
        eng::Ref<eng::GameObject> on;
        glm::vec2 at{0.0f};
        double retryAt = 0.0; // unscaled time
        int id() const { return ids[turn]; }
    };

    // Touches `target` at its centre, lifting first from whatever the thumb is on.
    void touch(eng::Engine& engine, eng::Input& input, Thumb& thumb, eng::GameObject* target);
    void lift(eng::Input& input, Thumb& thumb);
    // The thumb is down on `target` and the widget there has it.
    bool holding(const Thumb& thumb, eng::GameObject* target) const;
    void turnWheel(eng::Engine& engine, eng::Input& input, float wheel, float dt);

    Thumb steer_{8, 9};
    Thumb pedal_{10, 11};
    float wheelAngle_ = 0.0f; // degrees the steering thumb has turned the wheel to
    float thumbAngle_ = 0.0f; // degrees round the rim from where the thumb landed
};

} // namespace tools
