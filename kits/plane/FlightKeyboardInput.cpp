/*
 * Turns held keys into one FlightModel::Move() call per fixed step, keeping the throttle as a
 * running value between steps.
 */
#include "kits/plane/FlightKeyboardInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace kits {

void FlightKeyboardInput::describe(eng::Describe<FlightKeyboardInput>& d) {
    d.field("plane", &FlightKeyboardInput::plane)
        .field("throttleRate", &FlightKeyboardInput::throttleRate, eng::Range{0, 100})
        .field("throttle", &FlightKeyboardInput::throttle, eng::Range{0, 1});
}

void FlightKeyboardInput::awake() {
    if (!plane)
        plane = getComponent<FlightModel>();
}

void FlightKeyboardInput::fixedUpdate() {
    FlightModel* p = plane.get();
    auto* input = engine().service<eng::Input>();
    if (!p || !input)
        return;
    auto axis = [input](const char* plus, const char* minus) {
        // Opposite keys held together cancel to 0.
        return (input->key(plus) ? 1.0f : 0.0f) - (input->key(minus) ? 1.0f : 0.0f);
    };
    // At the default rate of 0.5, idle to full takes two seconds.
    throttle =
        std::clamp(throttle + axis("w", "s") * throttleRate * time().deltaTime(), 0.0f, 1.0f);
    // Positive pitch means nose down to Move(), so "up" is the plus key.
    p->Move(axis("right", "left"), axis("up", "down"), axis("d", "a"), throttle, input->key("b"));
}

} // namespace kits
