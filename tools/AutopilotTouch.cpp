/*
 * Turns the steering and pedal asked for into injected pointer events on the on-screen controls.
 * apply() picks a widget for each of two thumbs; touch() keeps a thumb pressed on a button, while
 * turnWheel() drags it round the wheel's rim. Both ask holding() whether the widget really has the
 * pointer, and both pass through lift() before a new Began, so the old pointer ends first. State
 * carries over between calls, so a held control needs no new event.
 */
#include "tools/AutopilotTouch.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "kits/bike/BikeControls.h"
#include "kits/car/CarControls.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

// How far out from the wheel's centre the thumb rests, as a share of the wheel's radius.
constexpr float kRim = 0.8f;
constexpr double kRetry = 0.25; // s before a missed touch is tried again

// Gives nullptr for a button that cannot be pressed now, which touch() takes as an order to lift.
eng::GameObject* shown(const eng::Ref<eng::HoldButton>& button) {
    eng::HoldButton* b = button.get();
    if (!b || !b->isActiveAndEnabled() || !b->interactable)
        return nullptr;
    return &b->gameObject();
}

// The wheel of the active car control set, when that set steers with it.
kits::SteeringWheel* wheelOf(eng::Engine& engine) {
    kits::CarControls* car = kits::CarControls::active(engine);
    kits::SteeringWheel* wheel = car ? car->steeringWheel.get() : nullptr;
    return wheel && wheel->isActiveAndEnabled() && wheel->interactable ? wheel : nullptr;
}

} // namespace

float AutopilotTouch::steerAxis(eng::Engine& engine) const {
    if (kits::CarControls* car = kits::CarControls::active(engine))
        return car->steer();
    if (kits::BikeControls* bike = kits::BikeControls::active(engine))
        return bike->steer();
    return 0.0f;
}

bool AutopilotTouch::wheelShown(eng::Engine& engine) const {
    return wheelOf(engine) != nullptr;
}

// Sends Ended only for a thumb that is down, so a repeated call injects nothing. retryAt is left
// alone, so a pending wait outlasts the lift.
void AutopilotTouch::lift(eng::Input& input, Thumb& thumb) {
    if (thumb.down)
        input.injectPointer(thumb.id(), thumb.at, eng::PointerPhase::Ended);
    thumb.down = false;
    thumb.on = nullptr;
}

// Thumb::down only records that a Began was injected; the widget must also report this pointer id
// before the touch counts as held.
bool AutopilotTouch::holding(const Thumb& thumb, eng::GameObject* target) const {
    if (!thumb.down || !target || thumb.on.get() != target)
        return false;
    const auto* widget = target->getComponent<eng::Selectable>();
    return widget && widget->heldByPointer(thumb.id());
}

void AutopilotTouch::touch(eng::Engine& engine, eng::Input& input, Thumb& thumb,
                           eng::GameObject* target) {
    if (holding(thumb, target))
        return;
    // A touch that something else took (the blackout screen over the controls), or that
    // the widget let go of when it was hidden, is lifted and tried again a moment later.
    const double now = engine.time().unscaledTime();
    // Read before lift(), which clears both fields this depends on.
    const bool missed = thumb.down && thumb.on.get() == target;
    lift(input, thumb);
    if (missed) {
        thumb.retryAt = now + kRetry;
        return;
    }
    // The wait belongs to the thumb, so a different target waits too: after a miss at 10.0 s,
    // nothing is pressed before 10.25 s.
    if (now < thumb.retryAt)
        return;
    eng::UiSystem* ui = engine.service<eng::UiSystem>();
    if (!target || !ui)
        return;
    const glm::vec4 box = ui->screenRect(*target);
    if (box.z <= 0.0f || box.w <= 0.0f)
        return;
    // Switching ids before Began keeps it apart from an Ended sent in this same call: the steering
    // thumb ends 8 and begins 9.
    thumb.turn ^= 1;
    thumb.at = {box.x + box.z * 0.5f, box.y + box.w * 0.5f};
    thumb.on = target;
    thumb.down = true;
    input.injectPointer(thumb.id(), thumb.at, eng::PointerPhase::Began);
}

void AutopilotTouch::turnWheel(eng::Engine& engine, eng::Input& input, float wheel, float dt) {
    kits::SteeringWheel* w = wheelOf(engine);
    eng::UiSystem* ui = engine.service<eng::UiSystem>();
    if (!w || !ui) {
        lift(input, steer_);
        return;
    }
    const glm::vec4 box = ui->screenRect(w->gameObject());
    const glm::vec2 centre{box.x + box.z * 0.5f, box.y + box.w * 0.5f};
    // The shorter side keeps the circle inside a box that is not square; 200 by 300 gives a radius
    // of 80.
    const float radius = kRim * 0.5f * std::min(box.z, box.w);
    // Degrees clockwise from the top of the rim, y up.
    auto onRim = [&](float degrees) {
        const float a = glm::radians(degrees);
        return centre + radius * glm::vec2(std::sin(a), std::cos(a));
    };
    if (!holding(steer_, &w->gameObject())) {
        const double now = engine.time().unscaledTime();
        const bool missed = steer_.down && steer_.on.get() == &w->gameObject();
        lift(input, steer_);
        if (missed)
            steer_.retryAt = now + kRetry;
        if (now < steer_.retryAt)
            return;
        // The thumb lands at the top of the rim: from there on the wheel turns with it.
        wheelAngle_ = w->angle();
        steer_.turn ^= 1;
        steer_.at = onRim(0.0f);
        steer_.on = &w->gameObject();
        steer_.down = true;
        input.injectPointer(steer_.id(), steer_.at, eng::PointerPhase::Began);
        // The thumb's angle starts at zero even when the wheel is already turned. Both angles then
        // grow by the same steps, so their difference stays fixed for the whole touch.
        thumbAngle_ = 0.0f;
        return;
    }
    const float target = std::clamp(wheel, -1.0f, 1.0f) * w->maxAngle;
    // A negative dt would put the clamp's lower bound above its upper one. At 1/60 s the step is 6
    // degrees.
    const float step = kWheelRate * std::max(dt, 0.0f);
    const float turn = std::clamp(target - wheelAngle_, -step, step);
    // With the wheel where it should be, the thumb rests without sending Moved events.
    if (std::fabs(turn) < 1e-3f)
        return;
    wheelAngle_ += turn;
    thumbAngle_ += turn;
    steer_.at = onRim(thumbAngle_);
    input.injectPointer(steer_.id(), steer_.at, eng::PointerPhase::Moved);
}

void AutopilotTouch::apply(eng::Engine& engine, eng::Input& input, const AutopilotPress& press,
                           float wheel, float dt) {
    using Pedal = AutopilotPress::Pedal;
    kits::CarControls* car = kits::CarControls::active(engine);
    kits::BikeControls* bike = car ? nullptr : kits::BikeControls::active(engine);

    // A shown wheel follows the wheel value alone and press.steer is ignored; the buttons do the
    // reverse.
    if (car && wheelOf(engine)) {
        turnWheel(engine, input, wheel, dt);
    } else {
        eng::GameObject* target = nullptr;
        if (press.steer != 0) {
            if (car)
                target = shown(press.steer > 0 ? car->rightButton : car->leftButton);
            else if (bike)
                target = shown(press.steer > 0 ? bike->rightButton : bike->leftButton);
        }
        // A null target, from no steering or a hidden button, lifts the thumb. The same thumb
        // serves the wheel, so this also takes it off a wheel that has gone.
        touch(engine, input, steer_, target);
    }

    eng::GameObject* pedal = nullptr;
    switch (press.pedal) {
    case Pedal::Gas:
        pedal = car ? shown(car->accelerator) : bike ? shown(bike->accelerator) : nullptr;
        break;
    case Pedal::Brake:
        pedal = car ? shown(car->brakePedal) : bike ? shown(bike->brakePedal) : nullptr;
        break;
    case Pedal::Handbrake:
        pedal = car ? shown(car->handbrake) : nullptr; // a motorbike just stands
        break;
    case Pedal::None:
        break;
    }
    // Called even with no pedal chosen, since that is what lets go of the last one.
    touch(engine, input, pedal_, pedal);
}

void AutopilotTouch::release(eng::Input& input) {
    lift(input, steer_);
    lift(input, pedal_);
}

} // namespace tools
