#include "engine/ui/UiFocus.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace eng {

namespace {

// A stick held over a direction moves once, then again at this pace.
constexpr float kStickOn = 0.5f;
constexpr float kStickOff = 0.3f;
constexpr float kStickFirstRepeat = 0.45f;
constexpr float kStickRepeat = 0.2f;

// Whether any of these keys went down this frame; with take, no later reader sees them.
bool pressed(Input& input, std::initializer_list<const char*> names, bool take) {
    bool any = false;
    for (const char* n : names)
        if (input.keyDown(n)) {
            any = true;
            if (take)
                input.takeKey(n);
        }
    return any;
}

glm::vec2 direction(int move) {
    switch (move) {
    case 1:
        return {0.0f, 1.0f};
    case 2:
        return {0.0f, -1.0f};
    case 3:
        return {-1.0f, 0.0f};
    default:
        return {1.0f, 0.0f};
    }
}

} // namespace

void UiFocus::reset() {
    // A player who walks by keys keeps seeing the focus in the next scene.
    setFocus(nullptr);
    activeWhen_ = nullptr;
    stickHeld_ = Move::None;
}

void UiFocus::setFocus(Selectable* b) {
    if (Selectable* old = focus_.get(); old && old != b)
        old->focused = false;
    focus_ = b ? Ref<Selectable>(b) : Ref<Selectable>();
    if (b)
        b->focused = true;
}

bool UiFocus::isBack(const Selectable& b) const {
    const std::string& name = b.gameObject().name();
    return std::find(backNames_.begin(), backNames_.end(), name) != backNames_.end();
}

bool UiFocus::isForward(const Selectable& b) const {
    const std::string& name = b.gameObject().name();
    return std::find(forwardNames_.begin(), forwardNames_.end(), name) != forwardNames_.end();
}

std::vector<UiFocus::Candidate> UiFocus::reachable() {
    std::vector<Candidate> out;
    for (const UiNode& node : ui_.nodes()) {
        Selectable* b = node.object->getComponent<Button>();
        if (!b)
            b = node.object->getComponent<Slider>();
        if (!b || !b->interactable || !b->isActiveAndEnabled())
            continue;
        glm::vec4 box = node.screenBox();
        if (box.z < 1.0f || box.w < 1.0f)
            continue;
        glm::vec2 centre(box.x + box.z * 0.5f, box.y + box.w * 0.5f);
        if (ui_.handlerAt(centre) == b)
            out.push_back({b, centre});
    }
    return out;
}

UiFocus::Move UiFocus::stickMove(const Input& input, float dt) {
    glm::vec2 s(input.padAxis("leftx"), input.padAxis("lefty"));
    Move now = Move::None;
    if (std::max(std::fabs(s.x), std::fabs(s.y)) >= kStickOn)
        now = std::fabs(s.x) > std::fabs(s.y) ? (s.x > 0 ? Move::Right : Move::Left)
                                              : (s.y > 0 ? Move::Up : Move::Down);
    else if (std::max(std::fabs(s.x), std::fabs(s.y)) > kStickOff && stickHeld_ != Move::None)
        now = stickHeld_; // between the two thresholds the stick keeps what it held
    if (now == Move::None) {
        stickHeld_ = Move::None;
        return Move::None;
    }
    if (now != stickHeld_) {
        stickHeld_ = now;
        stickRepeatIn_ = kStickFirstRepeat;
        return now;
    }
    stickRepeatIn_ -= dt;
    if (stickRepeatIn_ > 0.0f)
        return Move::None;
    stickRepeatIn_ = kStickRepeat;
    return now;
}

void UiFocus::press(const Candidate& c) {
    // Down and up at once, at the centre: what lies on top there decides, as for a tap.
    ui_.routePointer({kPointerId, c.centre, PointerPhase::Began});
    ui_.routePointer({kPointerId, c.centre, PointerPhase::Ended});
}

void UiFocus::update(Input& input, float dt) {
    if (activeWhen_ && !activeWhen_()) {
        setFocus(nullptr);
        stickHeld_ = Move::None;
        return;
    }
    for (const PointerEvent& e : input.pointerEvents())
        if (e.phase == PointerPhase::Began && shown_) {
            shown_ = false;
            setFocus(nullptr);
        }

    Move move = Move::None;
    if (pressed(input, {"up", "pad dpup"}, true))
        move = Move::Up;
    else if (pressed(input, {"down", "pad dpdown"}, true))
        move = Move::Down;
    else if (pressed(input, {"left", "pad dpleft"}, true))
        move = Move::Left;
    else if (pressed(input, {"right", "pad dpright"}, true))
        move = Move::Right;
    else if (pressed(input, {"tab"}, true))
        move = input.key("left shift") || input.key("right shift") ? Move::Previous : Move::Next;
    if (Move s = stickMove(input, dt); move == Move::None)
        move = s;
    bool doPress = pressed(input, {"return", "keypad enter", "space", "pad a"}, false);
    bool doBack = pressed(input, {"escape", "backspace", "pad b"}, false);
    if (move == Move::None && !doPress && !doBack && !shown_)
        return;

    std::vector<Candidate> all = reachable();
    auto current = std::find_if(all.begin(), all.end(),
                                [&](const Candidate& c) { return c.button == focus_.get(); });

    if (doBack) {
        // The topmost back button: later in draw order lies over earlier.
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (isBack(*it->button)) {
                pressed(input, {"escape", "backspace", "pad b"}, true);
                press(*it);
                return;
            }
    }
    if (all.empty()) {
        setFocus(nullptr);
        return;
    }

    if (current == all.end()) {
        // Nothing focused (or the panel changed under it): the first press or move only
        // shows where the focus is: on the panel's way forward, else on the button nearest
        // the middle of the screen, one that goes forward rather than back where there is a
        // choice.
        bool wanted = move != Move::None || doPress || shown_;
        if (!wanted)
            return;
        glm::vec2 middle = glm::vec2(ui_.screenSize()) * 0.5f;
        auto best = all.begin();
        auto score = [&](const Candidate& c) {
            return glm::length(c.centre - middle) + (isBack(*c.button) ? 1e6f : 0.0f) -
                   (isForward(*c.button) ? 1e6f : 0.0f);
        };
        for (auto it = all.begin(); it != all.end(); ++it)
            if (score(*it) < score(*best))
                best = it;
        // The press is left to whoever else reads it (a card that closes on Return).
        setFocus(best->button);
        shown_ = true;
        return;
    }

    shown_ = true;
    if (doPress) {
        pressed(input, {"return", "keypad enter", "space", "pad a"}, true);
        // A slider has nothing to press; its value moves sideways.
        if (!dynamic_cast<Slider*>(current->button))
            press(*current);
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(current->button);
        slider && (move == Move::Left || move == Move::Right)) {
        float range = slider->maxValue() - slider->minValue();
        float step = range / 20.0f;
        if (slider->wholeNumbers())
            step = std::max(1.0f, std::round(step));
        slider->setValue(slider->value() + (move == Move::Right ? step : -step));
        return;
    }
    if (move == Move::Next || move == Move::Previous) {
        auto n = static_cast<long>(all.size());
        long i = current - all.begin();
        i = (i + (move == Move::Next ? 1 : n - 1)) % n;
        setFocus(all[static_cast<std::size_t>(i)].button);
        return;
    }
    if (move == Move::None)
        return;
    // The nearest button that way, a sideways step counting twice a straight one.
    glm::vec2 d = direction(static_cast<int>(move));
    const Candidate* best = nullptr;
    float bestScore = 0.0f;
    for (const Candidate& c : all) {
        glm::vec2 v = c.centre - current->centre;
        float along = glm::dot(v, d);
        if (along < 1.0f)
            continue;
        float side = std::fabs(v.x * d.y - v.y * d.x);
        float s = along + 2.0f * side;
        if (!best || s < bestScore) {
            best = &c;
            bestScore = s;
        }
    }
    if (best)
        setFocus(best->button);
}

} // namespace eng
