// Gamepads through SDL's game-controller interface: SDL's own mapping database names the
// buttons and axes of known pads, and hot-plug arrives as device events through the same
// pump as everything else. Kept apart from Input.cpp so that the state logic reads without
// SDL's details.
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace eng {

struct Input::PadDevices {
    std::vector<SDL_GameController*> open;

    ~PadDevices() {
        // SDL may already be shut down when the engine goes; closing then is not allowed.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
            return;
        for (SDL_GameController* c : open)
            SDL_GameControllerClose(c);
    }
};

namespace {

std::string axisName(Uint8 axis) {
    const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
    return n ? n : "";
}

float axisValue(Uint8 axis, Sint16 raw) {
    float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's sticks point down for positive y; the game's axes point up.
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY)
        v = -v;
    return v;
}

} // namespace

void Input::openPads() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 &&
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return;
    if (!pads_)
        pads_ = std::make_shared<PadDevices>();
    // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED at the next pump, as a
    // pad plugged in later does.
}

int Input::padCount() const {
    return pads_ ? static_cast<int>(pads_->open.size()) : 0;
}

void Input::rumble(float strength, int milliseconds) {
    if (!pads_ || milliseconds <= 0)
        return;
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    for (SDL_GameController* c : pads_->open)
        SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(milliseconds));
}

void Input::padEvent(const SDL_Event& e) {
    if (!pads_)
        return;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
        for (SDL_GameController* c : pads_->open)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id)
                return; // already open
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
            pads_->open.push_back(c);
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto& open = pads_->open;
        auto it = std::find_if(open.begin(), open.end(), [&](SDL_GameController* c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which;
        });
        if (it == open.end())
            return;
        SDL_GameControllerClose(*it);
        open.erase(it);
        if (!open.empty())
            return;
        // The last pad went away with buttons held: nothing may stay pressed.
        for (const std::string& name : held_)
            if (name.rfind("pad ", 0) == 0)
                injectKey(name, false);
        for (const auto& [name, value] : padAxes_)
            if (value != 0.0f)
                injectPadAxis(name, 0.0f);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const char* n = SDL_GameControllerGetStringForButton(
            static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (n)
            injectKey(std::string("pad ") + n, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        std::string name = axisName(e.caxis.axis);
        if (!name.empty())
            injectPadAxis(name, axisValue(e.caxis.axis, e.caxis.value));
        break;
    }
    default:
        break;
    }
}

} // namespace eng
