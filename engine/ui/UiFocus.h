// UiFocus: the keyboard's and the gamepad's way through the interface. A visible focus
// moves between the buttons a player could tap right now (a button under a panel, a lock
// or a dimmer is out of reach and never takes the focus); pressing sends a tap to the
// focused button's centre through the same pointer path a finger takes, so whatever lies
// on top of it takes the press, as it would take a tap.
//
// - Arrows, the d-pad and the left stick move the focus to the nearest button that way;
//   Tab (Shift+Tab) steps through the buttons in scene order, round the end.
// - Sliders take the focus too: on a focused slider left and right move its value by a
//   twentieth of its range (at least one for whole numbers), up and down leave it.
// - Return, keypad Enter, Space and pad A press the focused button; the first of these, or
//   the first move, with nothing focused only shows the focus (and leaves the press to any
//   other reader). Once shown, the focus stays shown across panels and scenes.
// - On a panel new to it the focus starts on the panel's way forward where it has one (the
//   names come from the game: a level list's play button rather than the locked level in
//   the middle of the screen), else on the button nearest the middle, never on a way back.
// - Escape, Backspace and pad B press the reachable button named as a back button (the
//   names come from the game: each panel's own way back), the topmost one when several are.
// - Keys it acted on are taken (Input::takeKey), so no later reader acts on them again.
// - A tap anywhere hides the focus until the next key or pad press.
// - The game says when navigation applies (setActiveWhen); otherwise it rests, unfocused.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {

class Input;
class UiSystem;

class UiFocus {
  public:
    explicit UiFocus(UiSystem& ui) : ui_(ui) {}

    // Once a frame, after the pointers have been routed.
    void update(Input& input, float unscaledDt);
    // The scene is going: forget the focus and the game's rules for it.
    void reset();

    void setActiveWhen(std::function<bool()> when) { activeWhen_ = std::move(when); }
    void setBackNames(std::vector<std::string> names) { backNames_ = std::move(names); }
    void setForwardNames(std::vector<std::string> names) { forwardNames_ = std::move(names); }

    Selectable* focused() const { return focus_.get(); }

    // The pointer id the focus presses with; no mouse or finger uses it.
    static constexpr int kPointerId = 1 << 20;

  private:
    struct Candidate {
        Selectable* button;
        glm::vec2 centre;
    };
    enum class Move { None, Up, Down, Left, Right, Next, Previous };

    std::vector<Candidate> reachable();
    Move stickMove(const Input& input, float dt);
    void setFocus(Selectable* b);
    void press(const Candidate& c);
    bool isBack(const Selectable& b) const;
    bool isForward(const Selectable& b) const;

    UiSystem& ui_;
    Ref<Selectable> focus_;
    bool shown_ = false;
    std::function<bool()> activeWhen_;
    std::vector<std::string> backNames_;
    std::vector<std::string> forwardNames_;
    Move stickHeld_ = Move::None;
    float stickRepeatIn_ = 0.0f;
};

} // namespace eng
