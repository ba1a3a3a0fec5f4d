/*
 * Turns script steps into input events, virtual pad moves and direct calls on a running engine.
 * Services are looked up at each call and not kept, so a missing one makes just that step fail,
 * with the reason in why. For a click, screenCentre() gives the point that pointerDown() and
 * pointerUp() then send to the input service. Pad steps need padPlug(true) first and share the one
 * pad it makes, while sliders and the autopilot are set directly, without passing through input.
 */
#include "tools/EngineScriptHost.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"
#include "tools/Autopilot.h"

#include <algorithm>
#include <cctype>

namespace tools {

namespace {
// A script presses like the mouse does.
constexpr int kScriptPointer = 0;
} // namespace

// Fills in why itself when it returns null, so callers need only pass the failure on.
eng::Input* EngineScriptHost::input(std::string& why) const {
    eng::Input* in = engine_.service<eng::Input>();
    if (!in)
        why = "there is no input service";
    return in;
}

bool EngineScriptHost::screenCentre(eng::GameObject& object, glm::vec2& at, std::string& why) {
    eng::UiSystem* ui = engine_.service<eng::UiSystem>();
    if (!ui) {
        why = "there is no interface service";
        return false;
    }
    if (!eng::UiTree::rootCanvas(object)) {
        why = object.path() + " is not on a canvas";
        return false;
    }
    const glm::vec4 box = ui->screenRect(object);
    // The rectangle is a corner in x, y and a size in z, w: (100, 40, 200, 60) has its centre at
    // (200, 70).
    at = {box.x + box.z * 0.5f, box.y + box.w * 0.5f};
    return true;
}

bool EngineScriptHost::pointerDown(glm::vec2 at, std::string& why) {
    eng::Input* in = input(why);
    if (in)
        in->injectPointer(kScriptPointer, at, eng::PointerPhase::Began);
    return in;
}

// Uses the same pointer id as pointerDown(), so the release belongs to that press.
bool EngineScriptHost::pointerUp(glm::vec2 at, std::string& why) {
    eng::Input* in = input(why);
    if (in)
        in->injectPointer(kScriptPointer, at, eng::PointerPhase::Ended);
    return in;
}

bool EngineScriptHost::key(const std::string& name, bool down, std::string& why) {
    eng::Input* in = input(why);
    if (!in)
        return false;
    // The input layer spells keys as SDL does, lower-cased; scripts may write "Left" or "W".
    std::string lower = name;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    in->injectKey(lower, down);
    return true;
}

bool EngineScriptHost::tilt(const glm::vec3& g, std::string& why) {
    eng::Input* in = input(why);
    if (in)
        in->injectTilt(g);
    return in;
}

bool EngineScriptHost::padPlug(bool in, std::string& why) {
    // Unplugging destroys the pad and succeeds even when none was plugged in.
    if (!in) {
        pad_.reset();
        return true;
    }
    // Plugging in twice keeps the first pad, along with whatever state it holds.
    if (!pad_)
        pad_ = eng::VirtualPad::plugIn(&why);
    return pad_ != nullptr;
}

bool EngineScriptHost::padButton(const std::string& name, bool down, std::string& why) {
    if (!pad_) {
        why = "no pad is plugged in (pad plug-in)";
        return false;
    }
    // A refusal by the pad is reported as an unknown name, on release as well as on press.
    if (!pad_->setButton(name, down)) {
        why = "the pad has no button " + name;
        return false;
    }
    return true;
}

bool EngineScriptHost::padAxis(const std::string& name, float value, std::string& why) {
    if (!pad_) {
        why = "no pad is plugged in (pad plug-in)";
        return false;
    }
    if (!pad_->setAxis(name, value)) {
        why = "the pad has no axis " + name;
        return false;
    }
    return true;
}

bool EngineScriptHost::slider(eng::GameObject& object, float value, std::string& why) {
    eng::Slider* slider = object.getComponent<eng::Slider>();
    if (!slider) {
        why = object.path() + " has no Slider";
        return false;
    }
    // A player cannot drag what is hidden or greyed out; neither can a script.
    if (!slider->isActiveAndEnabled() || !slider->interactable) {
        why = object.path() + "'s Slider is not active and interactable";
        return false;
    }
    // Sets the value outright, with no pointer drag, so something lying over the slider does not
    // block it as it would a click.
    slider->setValue(value);
    return true;
}

// Both the operation and its argument text must match exactly. Matches are appended to out, which
// is not cleared first, and finding none still returns true, so the caller has to look at out.
bool EngineScriptHost::buttonsBoundTo(eng::Engine& engine, const std::string& op,
                                      const std::string& arg, std::vector<eng::GameObject*>& out,
                                      std::string&) {
    for (const auto& object : engine.scene().objects()) {
        if (!object->activeInHierarchy() || object->destroyed())
            continue;
        for (eng::Button* b : object->getComponents<eng::Button>())
            if (b->isActiveAndEnabled() && b->onClick.opName() == op &&
                b->onClick.argText() == arg) {
                out.push_back(object.get());
                // One matching button is enough: an object with two of them is still listed once.
                break;
            }
    }
    return true;
}

bool EngineScriptHost::screenshot(const std::string& file, std::string& why) {
    // Calling an empty std::function throws, so without one the base class answers instead.
    return screenshot_ ? screenshot_(file, why) : ScriptHost::screenshot(file, why);
}

bool EngineScriptHost::autopilot(bool on, std::string& why) {
    Autopilot* pilot = engine_.service<Autopilot>();
    if (!pilot) {
        why = "there is no autopilot in this run";
        return false;
    }
    pilot->setEnabled(on);
    return true;
}

bool EngineScriptHost::autopilotHands(const std::string& hands, std::string& why) {
    Autopilot* pilot = engine_.service<Autopilot>();
    // Only a starting value: parseHands() has to succeed before h is used, so an unknown mode name
    // leaves the pilot's current hands as they were.
    Autopilot::Hands h = Autopilot::Hands::Bot;
    if (!pilot) {
        why = "there is no autopilot in this run";
        return false;
    }
    if (!Autopilot::parseHands(hands, h)) {
        why = "no such autopilot mode: " + hands;
        return false;
    }
    pilot->setHands(h);
    return true;
}

} // namespace tools
