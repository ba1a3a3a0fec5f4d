// Input: keys, the two movement axes, pointers (mouse and touch fingers) and the phone's tilt,
// as one per-engine service that is also a System. Everything that happens between two
// frames (SDL events, injections from scripts and tests) is queued and applied in order at
// the next beginFrame, so edges (keyDown, keyUp, pointer began/ended) hold for exactly one
// frame and a press and release between two frames still shows both edges.
//
// Conventions the rest of the engine relies on:
// - Key names are SDL's key names lower-cased ("w", "up", "space", "escape", "return", "1").
// - Pointer positions are drawable pixels with the origin at the bottom-left, y up (the
//   interface's and GL's convention). The mouse is pointer 0 while its left button is down;
//   touch fingers get the lowest free id from 1 up, so two fingers are two pointers.
// - Tilt is the gravity direction in units of g in the landscape screen's frame: x right,
//   y up, z towards the player. A phone held upright in front of the player reads (0, -1, 0);
//   that is also the desktop stand-in's resting value. Without a sensor, i/k tip the top of
//   the virtual phone away/towards the player and j/l roll it left/right; it springs back
//   when the keys are let go.
// - Gamepads (SDL's game-controller interface, hot-plugged) read like keys and axes of their
//   own: a pad button is the key "pad " + SDL's button name ("pad a", "pad b", "pad start",
//   "pad back", "pad dpup", "pad dpleft" ...), and padAxis() gives the sticks (-1..1, y up)
//   and the triggers (0..1) past a dead zone. Several pads act as one.
// - The two movement axes take keys and pad in turn: per axis, whichever moved last drives
//   it (left stick or d-pad across; right trigger minus left trigger, or d-pad up/down, along).
#pragma once

#include "engine/core/System.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

union SDL_Event;

namespace eng {

class Platform;

enum class PointerPhase { Began, Moved, Stationary, Ended };

struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f}; // movement since the last frame
    PointerPhase phase = PointerPhase::Stationary;
};

// One change of one pointer, in the order it happened.
struct PointerEvent {
    int id = 0;
    glm::vec2 position{0.0f};
    PointerPhase phase = PointerPhase::Began;
};

class Input : public System {
  public:
    Input();
    ~Input() override;

    // Feeds SDL events from the platform's pump and keeps the drawable size for converting
    // positions; opens the accelerometer when the device has one. Add Input as a system
    // after the Platform, so the events pumped this frame are seen this frame.
    void attach(Platform& platform);

    void beginFrame(Engine& engine) override;

    // --- keys ------------------------------------------------------------------------
    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    bool anyKey() const { return !held_.empty(); }
    // A layer that acted on this frame's press of a key takes it: keyDown reads false for
    // the rest of the frame, so no later reader acts on the same press twice.
    void takeKey(std::string_view name) { downs_.erase(std::string(name)); }

    // --- gamepads --------------------------------------------------------------------
    // "leftx", "lefty", "rightx", "righty" (-1..1, y up), "lefttrigger", "righttrigger" (0..1),
    // with the dead zone taken out; 0 for any other name or without a pad.
    float padAxis(std::string_view name) const;
    int padCount() const;
    // Shakes every open pad that can; a pad without motors ignores it.
    void rumble(float strength, int milliseconds);

    // --- axes: "Horizontal" (left/a -1, right/d +1) and "Vertical" (down/s -1, up/w +1) --
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    // How fast the smoothed axis follows its target, in units per second (default 3).
    void setAxisRate(float perSecond) { axisRate_ = perSecond; }

    // --- pointers --------------------------------------------------------------------
    // Pointers down this frame, plus those that ended this frame (phase Ended), by id.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(int id) const;
    // Every pointer change applied this frame, in order.
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    glm::vec2 mousePosition() const { return mousePosition_; }

    // --- tilt ------------------------------------------------------------------------
    glm::vec3 tilt() const;
    bool hasAccelerometer() const { return hasSensor_; }

    // 0 on the desktop, 1 on Android.
    static int platformCode();

    // --- injection (scripts, tests, other layers) -------------------------------------
    void injectKey(std::string_view name, bool down);
    // Replaces sensor and stand-in until clearTilt().
    void injectTilt(const glm::vec3& gravity) { tiltOverride_ = gravity; }
    void clearTilt() { tiltOverride_.reset(); }
    void injectPointer(int id, glm::vec2 pixel, PointerPhase phase);
    // A pad axis, as the controller reports it (before the dead zone).
    void injectPadAxis(std::string_view name, float value);
    // Lets go of every key and pointer (focus lost, app sent to the background), so nothing
    // stays held while the game cannot see the real release.
    void releaseAll();

    // One SDL event, as the platform's pump delivers it.
    void handleEvent(const SDL_Event& event);
    // Drawable size and drawable pixels per window point, for converting SDL positions.
    void setDisplayMetrics(int drawableWidth, int drawableHeight, float pixelRatio);

  private:
    struct KeyEvent {
        std::string name;
        bool down;
    };
    struct Queued {
        bool isKey;
        KeyEvent key;
        PointerEvent pointer;
        bool isPadAxis = false;
        float padValue = 0.0f; // with isPadAxis: key.name is the axis
    };
    struct PadDevices; // the open SDL controllers, in InputPad.cpp

    void applyKey(const KeyEvent& e);
    void applyPointer(const PointerEvent& e);
    void applyPadAxis(const std::string& name, float value);
    glm::vec2 padMovement() const;
    void padEvent(const SDL_Event& event);
    void openPads();
    void updateAxes(float dt);
    void updateStandIn(float dt);
    int fingerSlot(long long fingerId, bool create);
    glm::vec2 toPixels(float windowX, float windowY) const;
    void setSensor(const glm::vec3& gravity);

    std::vector<Queued> queue_;
    std::unordered_set<std::string> held_;
    std::unordered_set<std::string> downs_;
    std::unordered_set<std::string> ups_;

    std::vector<Pointer> pointers_;
    std::vector<PointerEvent> frameEvents_;
    std::unordered_map<long long, int> fingers_; // SDL finger id -> pointer id
    glm::vec2 mousePosition_{0.0f};
    bool mouseDown_ = false;

    float axisRate_ = 3.0f;
    glm::vec2 axes_{0.0f};
    glm::vec2 axesRaw_{0.0f};
    // Per movement axis: true while the pad moved it last, false while the keys did.
    bool padDrives_[2] = {false, false};
    std::unordered_map<std::string, float> padAxes_; // as reported, before the dead zone
    std::shared_ptr<PadDevices> pads_;

    bool hasSensor_ = false;
    glm::vec3 sensor_{0.0f, -1.0f, 0.0f};
    glm::vec2 standIn_{0.0f}; // roll (j/l) and pitch (i/k) of the virtual phone, radians
    std::optional<glm::vec3> tiltOverride_;

    int drawableWidth_ = 1280;
    int drawableHeight_ = 720;
    float pixelRatio_ = 1.0f;

    // The platform's listener holds this weakly, so it goes quiet once Input is gone.
    std::shared_ptr<Input*> self_;
};

} // namespace eng
