/*
 * Plugs a software joystick into SDL that presents itself as a game controller, so presses and
 * stick moves set from code travel the same event path as a real pad's. plugIn creates, opens and
 * rests the device; setButton and setAxis turn names into SDL's indices and feed it values, which
 * take effect at SDL's next joystick update, usually through the event pump. The destructor
 * unplugs it again.
 */
#include "engine/input/VirtualPad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// With every button and axis of the mask given, SDL maps the virtual joystick's buttons and
// axes one to one, in the order of its game-controller enums.
constexpr int kButtons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
constexpr int kAxes = SDL_CONTROLLER_AXIS_MAX;

// SDL needs a terminated string, which a string_view does not promise, hence the copy. Buttons SDL
// numbers after dpright are refused, since the device does not declare them.
int buttonIndex(std::string_view name) {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    return b >= 0 && b < kButtons ? int(b) : -1;
}

int axisIndex(std::string_view name) {
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    return a >= 0 && a < kAxes ? int(a) : -1;
}

Sint16 rawAxis(int axis, float value) {
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        // A trigger rests at the bottom of the joystick's full range.
        float t = std::clamp(value, 0.0f, 1.0f);
        // 0 gives -32768 and 1 gives 32767, the exact ends of Sint16.
        return static_cast<Sint16>(std::lround(-32768.0f + t * 65535.0f));
    }
    float v = std::clamp(value, -1.0f, 1.0f);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY)
        v = -v; // SDL's y points down
    return static_cast<Sint16>(std::lround(v * 32767.0f));
}

} // namespace

bool VirtualPad::isButton(std::string_view name) {
    return buttonIndex(name) >= 0;
}
bool VirtualPad::isAxis(std::string_view name) {
    return axisIndex(name) >= 0;
}

std::unique_ptr<VirtualPad> VirtualPad::plugIn(std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 &&
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return fail("no game controllers");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = kAxes;
    desc.nbuttons = kButtons;
    // One set bit per axis: 6 axes give (1 << 6) - 1 = 63.
    desc.axis_mask = (1u << kAxes) - 1u;
    desc.button_mask = (1u << kButtons) - 1u;
    desc.name = "Virtual pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0)
        return fail("cannot plug in a virtual pad");
    // The device index may shift as others come and go, so the pad keeps the opened joystick
    // instead.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        SDL_JoystickDetachVirtual(index);
        return fail("cannot open the virtual pad");
    }
    std::unique_ptr<VirtualPad> pad(new VirtualPad());
    pad->joystick_ = joystick;
    // A raw 0 lies midway in a trigger's range and would read as half pulled, so both are put at
    // their resting end first.
    pad->setAxis("lefttrigger", 0.0f);
    pad->setAxis("righttrigger", 0.0f);
    return pad;
}

VirtualPad::~VirtualPad() {
    // Once SDL's joystick subsystem is down, the handle can no longer be used.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0)
        return;
    auto* joystick = static_cast<SDL_Joystick*>(joystick_);
    // Detach by the device's current index: others plugged in or out since may have moved it.
    SDL_JoystickID id = joystick ? SDL_JoystickInstanceID(joystick) : -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id && SDL_JoystickIsVirtual(i)) {
            // Detaching shifts the indices of later devices, so the loop must stop here.
            SDL_JoystickDetachVirtual(i);
            break;
        }
    if (joystick)
        SDL_JoystickClose(joystick);
}

bool VirtualPad::setButton(std::string_view name, bool down) {
    int b = buttonIndex(name);
    if (b < 0)
        return false;
    return SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), b,
                                        down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool VirtualPad::setAxis(std::string_view name, float value) {
    int a = axisIndex(name);
    if (a < 0)
        return false;
    return SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), a,
                                      rawAxis(a, value)) == 0;
}

} // namespace eng
