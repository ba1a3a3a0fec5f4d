/*
 * Default answers for a host that lacks some ability: each one fails and leaves a reason in WHY.
 * The script runner puts that reason in its failure message and stops, so an application overrides
 * only what it can serve.
 */
#include "tools/ScriptHost.h"

namespace tools {

namespace {
// Always returns false, so a default can set its reason and refuse in one statement. WHAT begins
// the sentence: "gamepads" gives "gamepads is not available in this build".
bool unavailable(const char* what, std::string& why) {
    why = std::string(what) + " is not available in this build";
    return false;
}
} // namespace

// AT keeps the caller's value. A click asks for this point first, so a host without it fails
// before any press.
bool ScriptHost::screenCentre(eng::GameObject&, glm::vec2&, std::string& why) {
    return unavailable("placing objects on the screen", why);
}
bool ScriptHost::pointerDown(glm::vec2, std::string& why) {
    return unavailable("pointer input", why);
}
bool ScriptHost::pointerUp(glm::vec2, std::string& why) {
    return unavailable("pointer input", why);
}
bool ScriptHost::key(const std::string&, bool, std::string& why) {
    return unavailable("key input", why);
}
bool ScriptHost::tilt(const glm::vec3&, std::string& why) {
    return unavailable("the accelerometer", why);
}
bool ScriptHost::padPlug(bool, std::string& why) {
    return unavailable("gamepads", why);
}
bool ScriptHost::padButton(const std::string&, bool, std::string& why) {
    return unavailable("gamepads", why);
}
bool ScriptHost::padAxis(const std::string&, float, std::string& why) {
    return unavailable("gamepads", why);
}
bool ScriptHost::slider(eng::GameObject&, float, std::string& why) {
    return unavailable("sliders", why);
}
bool ScriptHost::screenshot(const std::string&, std::string& why) {
    return unavailable("rendering", why);
}
bool ScriptHost::autopilot(bool, std::string& why) {
    return unavailable("the autopilot", why);
}
bool ScriptHost::autopilotHands(const std::string&, std::string& why) {
    return unavailable("the autopilot", why);
}
// Returning false keeps "cannot tell" apart from an empty list, which means that no button
// matched.
bool ScriptHost::buttonsBoundTo(eng::Engine&, const std::string&, const std::string&,
                                std::vector<eng::GameObject*>&, std::string& why) {
    return unavailable("the interface", why);
}

} // namespace tools
