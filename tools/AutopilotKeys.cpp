/*
 * Turns steering and pedal wishes into key presses injected into the input layer. Both ways in,
 * proportional controls or a ready-made choice of keys, end in one routine that records which keys
 * are down, so a caller may switch between them without leaving an arrow key stuck. Part pedal is
 * spread over frames through a running debt, so the proportional way must be called once a frame.
 */
#include "tools/AutopilotKeys.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

// Pressed this frame or not, so that over the frames the share pressed is `amount`.
bool tread(float amount, float& debt) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount >= 0.999f) {
        debt = 0.0f;
        return true;
    }
    if (amount <= 0.001f) {
        debt = 0.0f;
        return false;
    }
    // With amount 0.25 the debt reaches 1 on the fourth call, which presses and leaves 0: one
    // frame in four.
    debt += amount;
    if (debt >= 1.0f) {
        debt -= 1.0f;
        return true;
    }
    return false;
}

} // namespace

// A key against the current swing starts from zero: axis -0.5, right pressed for 0.1 s gives 0.3,
// not -0.2. With no key the axis falls back towards zero and stops there.
float AutopilotKeys::nextAxis(float axis, int press, float frameSeconds) {
    const float step = kAxisRate * frameSeconds;
    if (press > 0)
        return std::min(1.0f, std::max(axis, 0.0f) + step);
    if (press < 0)
        return std::max(-1.0f, std::min(axis, 0.0f) - step);
    return axis > 0.0f ? std::max(0.0f, axis - step) : std::min(0.0f, axis + step);
}

void AutopilotKeys::hold(eng::Input& input, const std::string& key, bool down) {
    auto it = std::find(held_.begin(), held_.end(), key);
    const bool holding = it != held_.end();
    if (down) {
        // Pressed again if something (focus lost) let go of it behind our back.
        if (!holding || !input.key(key))
            input.injectKey(key, true);
        if (!holding)
            held_.push_back(key);
    } else if (holding) {
        input.injectKey(key, false);
        held_.erase(it);
    }
}

void AutopilotKeys::apply(eng::Input& input, const AutopilotControls& c, float frameSeconds,
                          const std::string& handbrakeKey) {
    const float axis = input.axis("Horizontal");
    const float want = std::clamp(c.steer, -1.0f, 1.0f);
    int press = 0;
    float best = std::fabs(nextAxis(axis, 0, frameSeconds) - want);
    for (int option : {1, -1}) {
        const float miss = std::fabs(nextAxis(axis, option, frameSeconds) - want);
        // The small margin lets no key win a tie.
        if (miss + 1e-4f < best) {
            best = miss;
            press = option;
        }
    }
    hold(input, "right", press > 0);
    hold(input, "left", press < 0);

    // One pedal at a time: both together cancel out in the vertical axis.
    bool up = tread(c.throttle, throttleDebt_);
    bool down = tread(c.brake, brakeDebt_);
    // Gas wins; the brake's debt is already spent, so its press is dropped, not postponed.
    if (up && down)
        down = false;
    hold(input, "up", up);
    hold(input, "down", down);
    if (!handbrakeKey.empty())
        hold(input, handbrakeKey, c.handbrake);
}

void AutopilotKeys::press(eng::Input& input, const AutopilotPress& p,
                          const std::string& handbrakeKey) {
    using Pedal = AutopilotPress::Pedal;
    hold(input, "right", p.steer > 0);
    hold(input, "left", p.steer < 0);
    hold(input, "up", p.pedal == Pedal::Gas);
    hold(input, "down", p.pedal == Pedal::Brake);
    if (!handbrakeKey.empty())
        hold(input, handbrakeKey, p.pedal == Pedal::Handbrake);
}

// Injects directly because hold() erases from held_, which would invalidate this loop.
void AutopilotKeys::release(eng::Input& input) {
    for (const std::string& key : held_)
        input.injectKey(key, false);
    held_.clear();
    throttleDebt_ = brakeDebt_ = 0.0f;
}

void AutopilotKeys::tilt(eng::Input& input, const glm::vec3& gravity) {
    input.injectTilt(gravity);
    tilting_ = true;
}

void AutopilotKeys::untilt(eng::Input& input) {
    if (tilting_)
        input.clearTilt();
    tilting_ = false;
}

} // namespace tools
