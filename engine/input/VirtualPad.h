// VirtualPad: a gamepad that exists only in software, plugged in through SDL's virtual
// joystick as a game controller, so that scripts and tests press its buttons and move its
// sticks through the very path a real pad takes (device event, SDL's mapping, Input).
// Buttons and axes are named as SDL names them ("a", "start", "dpup"; "leftx",
// "righttrigger"). Sticks take -1..1 with y up, triggers 0..1. Unplugged when destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class VirtualPad {
  public:
    // Nothing, with the reason in error, when SDL cannot make one.
    static std::unique_ptr<VirtualPad> plugIn(std::string* error = nullptr);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    static bool isButton(std::string_view name);
    static bool isAxis(std::string_view name);

    // False for a name that is no button or axis.
    bool setButton(std::string_view name, bool down);
    bool setAxis(std::string_view name, float value);

  private:
    VirtualPad() = default;
    void* joystick_ = nullptr; // SDL_Joystick*
};

} // namespace eng
