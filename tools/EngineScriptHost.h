// EngineScriptHost: input scripts acting on a running engine through the same doors a player
// uses, its Input and UiSystem services. Pointer presses and keys go into the input queue, so
// whatever lies on top at that point (a lock over a button) takes the press; tilt replaces
// the accelerometer; a pad is SDL's virtual one, so its presses take a real pad's path; screenshots
// come from whoever owns the renderer. Only interface objects (under a canvas) can be clicked: a
// press on the 3D world has no one place to land.
#pragma once

#include "engine/input/VirtualPad.h"
#include "tools/ScriptHost.h"

#include <functional>
#include <memory>

namespace eng {
class Engine;
class Input;
} // namespace eng

namespace tools {

class EngineScriptHost : public ScriptHost {
  public:
    using Screenshot = std::function<bool(const std::string& file, std::string& why)>;
    // Without a screenshot function, screenshots are refused.
    explicit EngineScriptHost(eng::Engine& engine, Screenshot screenshot = {})
        : engine_(engine), screenshot_(std::move(screenshot)) {}

    bool screenCentre(eng::GameObject& object, glm::vec2& at, std::string& why) override;
    bool pointerDown(glm::vec2 at, std::string& why) override;
    bool pointerUp(glm::vec2 at, std::string& why) override;
    bool key(const std::string& name, bool down, std::string& why) override;
    bool tilt(const glm::vec3& g, std::string& why) override;
    bool padPlug(bool in, std::string& why) override;
    bool padButton(const std::string& name, bool down, std::string& why) override;
    bool padAxis(const std::string& name, float value, std::string& why) override;
    bool slider(eng::GameObject& object, float value, std::string& why) override;
    bool screenshot(const std::string& file, std::string& why) override;
    bool autopilot(bool on, std::string& why) override;
    bool autopilotHands(const std::string& hands, std::string& why) override;
    bool buttonsBoundTo(eng::Engine& engine, const std::string& op, const std::string& arg,
                        std::vector<eng::GameObject*>& out, std::string& why) override;

  private:
    eng::Input* input(std::string& why) const;

    eng::Engine& engine_;
    Screenshot screenshot_;
    std::unique_ptr<eng::VirtualPad> pad_;
};

} // namespace tools
