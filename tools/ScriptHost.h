// ScriptHost: what an input script needs from the running game beyond the engine itself:
// a screen to press on, keys, the accelerometer, sliders, screenshots and the bot. The
// application implements it over its input, interface and renderer; each method that a build
// cannot serve keeps its default, which refuses and says why, so the script stops with that
// reason instead of silently doing nothing.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace tools {

class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    // Where a press at the object's centre lands, in the input layer's pointer space
    // (drawable pixels, origin bottom left, y up).
    virtual bool screenCentre(eng::GameObject& object, glm::vec2& at, std::string& why);
    // The pointer goes down (and later up) at a window position, through the same path a
    // finger or the mouse takes.
    virtual bool pointerDown(glm::vec2 at, std::string& why);
    virtual bool pointerUp(glm::vec2 at, std::string& why);
    // NAME is one of SDL's key names, in any case ("W", "Left", "Space", "Left Shift").
    virtual bool key(const std::string& name, bool down, std::string& why);
    // The direction of gravity in units of g, in the screen's frame (x right, y up, z out).
    virtual bool tilt(const glm::vec3& g, std::string& why);
    // A software gamepad: plugged in or out, a button (SDL's name: "a", "start", "dpup") down
    // or up, an axis ("leftx", "righttrigger") set (sticks -1..1 with y up, triggers 0..1).
    virtual bool padPlug(bool in, std::string& why);
    virtual bool padButton(const std::string& name, bool down, std::string& why);
    virtual bool padAxis(const std::string& name, float value, std::string& why);
    virtual bool slider(eng::GameObject& object, float value, std::string& why);
    virtual bool screenshot(const std::string& file, std::string& why);
    virtual bool autopilot(bool on, std::string& why);
    // Whose hands the bot drives with: "on" (its own), "human" or "human-touch".
    virtual bool autopilotHands(const std::string& hands, std::string& why);
    // Every active button whose click is bound to OP with the argument ARG ("" for none).
    virtual bool buttonsBoundTo(eng::Engine& engine, const std::string& op, const std::string& arg,
                                std::vector<eng::GameObject*>& out, std::string& why);
};

} // namespace tools
