// Turns SDL's events into Input's queue. Kept apart from Input.cpp so that the state logic
// reads without SDL's details.
#include "engine/input/Input.h"

#include "engine/platform/PageMotion.h"

#include <SDL.h>

#include <cctype>

namespace eng {

namespace {

std::string keyName(SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// SDL reports the accelerometer in m/s^2 as the reaction to gravity in the device's natural
// (portrait) frame; the game wants the gravity direction in g in the screen's frame.
glm::vec3 screenGravity(const float* data) {
    glm::vec3 d = -glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY;
    switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_PORTRAIT:
        return d;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
        return {-d.x, -d.y, d.z};
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
        return {d.y, -d.x, d.z};
    case SDL_ORIENTATION_LANDSCAPE:
    default: // the game only runs in landscape
        return {-d.y, d.x, d.z};
    }
}

} // namespace

void Input::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        // Alt+Enter belongs to the window (full screen), not to the focused button.
        if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
            (e.key.keysym.mod & KMOD_ALT))
            break;
        if (!e.key.repeat)
            injectKey(keyName(e.key.keysym.sym), true);
        break;
    case SDL_KEYUP:
        injectKey(keyName(e.key.keysym.sym), false);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break; // the finger already reports it
        mousePosition_ = toPixels(float(e.motion.x), float(e.motion.y));
        if (mouseDown_)
            injectPointer(0, mousePosition_, PointerPhase::Moved);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            break;
        mousePosition_ = toPixels(float(e.button.x), float(e.button.y));
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down == mouseDown_)
            break;
        mouseDown_ = down;
        injectPointer(0, mousePosition_, down ? PointerPhase::Began : PointerPhase::Ended);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            break; // the mouse already reports it
        glm::vec2 pixel(e.tfinger.x * float(drawableWidth_),
                        (1.0f - e.tfinger.y) * float(drawableHeight_));
        long long finger = static_cast<long long>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            injectPointer(fingerSlot(finger, true), pixel, PointerPhase::Began);
        } else if (int id = fingerSlot(finger, false); id > 0) {
            injectPointer(id, pixel,
                          e.type == SDL_FINGERUP ? PointerPhase::Ended : PointerPhase::Moved);
            if (e.type == SDL_FINGERUP)
                fingers_.erase(finger);
        }
        break;
    }
    case SDL_SENSORUPDATE: {
        SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
        if ((sensor && SDL_SensorGetType(sensor) == SDL_SENSOR_ACCEL) ||
            e.sensor.which == kPageMotionSensor)
            setSensor(screenGravity(e.sensor.data));
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            releaseAll();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        releaseAll();
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        padEvent(e);
        break;
    default:
        break;
    }
}

} // namespace eng
