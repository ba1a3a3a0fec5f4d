/*
 * Keeps the state of keys, pointers, pad axes and tilt, one frame at a time. The inject functions
 * for keys, pointers and pad axes only append to a queue; beginFrame clears last frame's edges,
 * replays the queue in arrival order through the apply functions, then advances the smoothed axes
 * and the virtual phone. Those two updates must come last, because they read the held keys and pad
 * ownership the replay has just settled.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// How far the virtual phone tips while its keys are held, and how fast it gets there.
constexpr float kStandInAngle = 0.7854f; // 45 degrees
constexpr float kStandInRate = 3.1416f;  // radians per second

// Sticks rest a little off centre and triggers a little off zero on most pads.
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerDeadZone = 0.05f;

// Rescales what lies beyond the zone, so the output starts at 0 on its edge instead of jumping and
// still reaches 1 at full deflection. With zone 0.2, an input of 0.6 gives (0.6 - 0.2) / 0.8 =
// 0.5, and -0.6 gives -0.5.
float outsideDeadZone(float v, float zone) {
    float a = std::fabs(v);
    if (a <= zone)
        return 0.0f;
    return std::copysign(std::min((a - zone) / (1.0f - zone), 1.0f), v);
}

bool isTrigger(std::string_view name) {
    return name == "lefttrigger" || name == "righttrigger";
}

// Which movement axis a keyboard key drives: 0 across, 1 along, -1 none.
int keyboardAxisOf(std::string_view key) {
    if (key == "left" || key == "right" || key == "a" || key == "d")
        return 0;
    if (key == "up" || key == "down" || key == "w" || key == "s")
        return 1;
    return -1;
}

int padButtonAxisOf(std::string_view key) {
    if (key == "pad dpleft" || key == "pad dpright")
        return 0;
    if (key == "pad dpup" || key == "pad dpdown")
        return 1;
    return -1;
}

float approach(float value, float target, float step) {
    if (value < target)
        return std::min(value + step, target);
    return std::max(value - step, target);
}

} // namespace

Input::Input() : self_(std::make_shared<Input*>(this)) {}

// Nulling the shared handle covers a listener that has already locked it: the handle can then
// outlive this object, but it reads as null.
Input::~Input() {
    *self_ = nullptr;
}

int Input::platformCode() {
#ifdef __ANDROID__
    return 1;
#else
    return 0;
#endif
}

void Input::beginFrame(Engine& engine) {
    downs_.clear();
    ups_.clear();
    frameEvents_.clear();
    std::erase_if(pointers_, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    for (Pointer& p : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.delta = glm::vec2(0.0f);
    }

    // Swapping leaves queue_ empty, so whatever is injected after this point waits for the next
    // frame.
    std::vector<Queued> queue;
    queue.swap(queue_);
    for (const Queued& q : queue) {
        if (q.isPadAxis)
            applyPadAxis(q.key.name, q.padValue);
        else if (q.isKey)
            applyKey(q.key);
        else
            applyPointer(q.pointer);
    }

    float dt = engine.time().unscaledDeltaTime();
    updateAxes(dt);
    updateStandIn(dt);
}

// --- keys ----------------------------------------------------------------------------

void Input::injectKey(std::string_view name, bool down) {
    queue_.push_back({true, {std::string(name), down}, {}});
}

// Ownership of a movement axis changes on a release as well as a press, and before the held check,
// so even a repeated press hands it over.
void Input::applyKey(const KeyEvent& e) {
    if (int a = keyboardAxisOf(e.name); a >= 0)
        padDrives_[a] = false;
    if (int a = padButtonAxisOf(e.name); a >= 0)
        padDrives_[a] = true;
    if (e.down) {
        // Only a real change of state makes an edge, so a second press of a held key is no new
        // keyDown. A press and release in one replay set both edges, while key() already reads
        // false.
        if (held_.insert(e.name).second)
            downs_.insert(e.name);
    } else if (held_.erase(e.name)) {
        ups_.insert(e.name);
    }
}

bool Input::key(std::string_view name) const {
    return held_.count(std::string(name)) > 0;
}
bool Input::keyDown(std::string_view name) const {
    return downs_.count(std::string(name)) > 0;
}
bool Input::keyUp(std::string_view name) const {
    return ups_.count(std::string(name)) > 0;
}

// --- gamepads ------------------------------------------------------------------------

void Input::injectPadAxis(std::string_view name, float value) {
    Queued q{false, {std::string(name), false}, {}};
    q.isPadAxis = true;
    q.padValue = std::clamp(value, -1.0f, 1.0f);
    queue_.push_back(q);
}

void Input::applyPadAxis(const std::string& name, float value) {
    // Sampled before the new value is stored, since the comparison below needs the movement from
    // both sides of the change.
    glm::vec2 before = padMovement();
    float& stored = padAxes_[name];
    float old = padAxis(name);
    stored = value;
    // Only a change past the dead zone takes an axis over, so a resting stick's jitter does
    // not steal it from the keys.
    if (padAxis(name) == old)
        return;
    glm::vec2 after = padMovement();
    // The combined movement is compared, not the single axis, so the right stick takes over
    // nothing, and neither does a left stick moved while the d-pad overrides it.
    for (int i = 0; i < 2; ++i)
        if (after[i] != before[i])
            padDrives_[i] = true;
}

float Input::padAxis(std::string_view name) const {
    auto it = padAxes_.find(std::string(name));
    if (it == padAxes_.end())
        return 0.0f;
    if (isTrigger(name))
        return outsideDeadZone(std::max(it->second, 0.0f), kTriggerDeadZone);
    return outsideDeadZone(it->second, kStickDeadZone);
}

// What the pad asks of the two movement axes: the d-pad, where held, over the stick and
// the triggers.
glm::vec2 Input::padMovement() const {
    glm::vec2 m(padAxis("leftx"), padAxis("righttrigger") - padAxis("lefttrigger"));
    // Opposite d-pad buttons cancel to 0, which counts as not held and leaves the stick or the
    // triggers in charge.
    float across = float(key("pad dpright")) - float(key("pad dpleft"));
    float along = float(key("pad dpup")) - float(key("pad dpdown"));
    if (across != 0.0f)
        m.x = across;
    if (along != 0.0f)
        m.y = along;
    return m;
}

// --- axes ----------------------------------------------------------------------------

void Input::updateAxes(float dt) {
    auto held = [this](const char* a, const char* b) { return key(a) || key(b); };
    axesRaw_.x = float(held("right", "d")) - float(held("left", "a"));
    axesRaw_.y = float(held("up", "w")) - float(held("down", "s"));
    glm::vec2 pad = padMovement();
    for (int i = 0; i < 2; ++i) {
        if (padDrives_[i]) {
            // A stick or a trigger is already a smooth, analogue value.
            axesRaw_[i] = pad[i];
            axes_[i] = pad[i];
            continue;
        }
        // Reversing snaps through zero first, so a quick left-right does not drag.
        if (axesRaw_[i] != 0.0f && axes_[i] * axesRaw_[i] < 0.0f)
            axes_[i] = 0.0f;
        // At the default rate of 3 per second, a key brings the axis from 0 to 1 in a third of a
        // second.
        axes_[i] = approach(axes_[i], axesRaw_[i], axisRate_ * dt);
    }
}

float Input::axis(std::string_view name) const {
    if (name == "Horizontal")
        return axes_.x;
    if (name == "Vertical")
        return axes_.y;
    return 0.0f;
}

float Input::axisRaw(std::string_view name) const {
    if (name == "Horizontal")
        return axesRaw_.x;
    if (name == "Vertical")
        return axesRaw_.y;
    return 0.0f;
}

// --- pointers ------------------------------------------------------------------------

void Input::injectPointer(int id, glm::vec2 pixel, PointerPhase phase) {
    if (phase == PointerPhase::Stationary)
        return;
    queue_.push_back({false, {}, {id, pixel, phase}});
}

// The result points into pointers_, so it must not be kept past the next beginFrame, which erases
// and adds entries. It also finds a pointer that ended this frame.
const Pointer* Input::pointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id)
            return &p;
    return nullptr;
}

void Input::applyPointer(const PointerEvent& e) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.id == e.id; });
    switch (e.phase) {
    case PointerPhase::Began:
        // An entry that ended earlier in this same replay is reused too; pointers() then shows
        // just the new press, while frameEvents_ keeps both changes.
        if (it == pointers_.end()) {
            pointers_.push_back({e.id, e.position, glm::vec2(0.0f), PointerPhase::Began});
        } else {
            // A second press without a release: the old touch is over, a new one starts.
            it->delta = glm::vec2(0.0f);
            it->position = e.position;
            it->phase = PointerPhase::Began;
        }
        break;
    case PointerPhase::Moved:
        if (it == pointers_.end() || it->phase == PointerPhase::Ended)
            return;
        it->delta += e.position - it->position;
        it->position = e.position;
        // A press followed by moves in the same frame keeps Began, or readers of pointers() would
        // miss the press.
        if (it->phase != PointerPhase::Began)
            it->phase = PointerPhase::Moved;
        break;
    case PointerPhase::Ended:
        if (it == pointers_.end() || it->phase == PointerPhase::Ended)
            return;
        it->delta += e.position - it->position;
        it->position = e.position;
        it->phase = PointerPhase::Ended;
        break;
    case PointerPhase::Stationary:
        return;
    }
    frameEvents_.push_back(e);
}

// Queues releases rather than clearing the state, so readers still get their keyUp and Ended edges
// at the next beginFrame.
void Input::releaseAll() {
    for (const std::string& name : held_)
        queue_.push_back({true, {name, false}, {}});
    for (const Pointer& p : pointers_)
        if (p.phase != PointerPhase::Ended)
            queue_.push_back({false, {}, {p.id, p.position, PointerPhase::Ended}});
    // Also whatever is still queued to be pressed.
    std::vector<Queued> extra;
    // The extra releases are collected apart because appending to queue_ while looping over it
    // could invalidate the loop's iterators. They go in after the presses they undo.
    for (const Queued& q : queue_) {
        if (q.isKey && q.key.down)
            extra.push_back({true, {q.key.name, false}, {}});
        if (!q.isKey && !q.isPadAxis && q.pointer.phase == PointerPhase::Began)
            extra.push_back({false, {}, {q.pointer.id, q.pointer.position, PointerPhase::Ended}});
    }
    queue_.insert(queue_.end(), extra.begin(), extra.end());
    for (const auto& [name, value] : padAxes_)
        if (value != 0.0f)
            injectPadAxis(name, 0.0f);
    // With its slot forgotten, a finger still on the glass is ignored until it comes down again;
    // likewise the mouse's later button-up matches mouseDown_ and is dropped.
    fingers_.clear();
    mouseDown_ = false;
}

int Input::fingerSlot(long long fingerId, bool create) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end())
        return it->second;
    if (!create)
        return -1;
    // Searches for the lowest id no finger holds; 0 belongs to the mouse. With 1 and 3 taken, 2 is
    // free, and the break leaves before the loop's ++id could turn it into 3.
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [sdlId, slot] : fingers_)
            if (slot == id)
                taken = true;
        if (!taken)
            break;
    }
    fingers_[fingerId] = id;
    return id;
}

void Input::setDisplayMetrics(int drawableWidth, int drawableHeight, float pixelRatio) {
    if (drawableWidth > 0)
        drawableWidth_ = drawableWidth;
    if (drawableHeight > 0)
        drawableHeight_ = drawableHeight;
    if (pixelRatio > 0.0f)
        pixelRatio_ = pixelRatio;
}

glm::vec2 Input::toPixels(float windowX, float windowY) const {
    return {windowX * pixelRatio_, float(drawableHeight_) - windowY * pixelRatio_};
}

// --- tilt ----------------------------------------------------------------------------

void Input::setSensor(const glm::vec3& gravity) {
    sensor_ = gravity;
    hasSensor_ = true;
}

void Input::updateStandIn(float dt) {
    if (hasSensor_)
        return;
    glm::vec2 target(float(key("l")) - float(key("j")), float(key("i")) - float(key("k")));
    // A held key reaches the full angle in a quarter of a second (0.7854 / 3.1416), and letting go
    // brings it back at the same rate.
    for (int i = 0; i < 2; ++i)
        standIn_[i] = approach(standIn_[i], target[i] * kStandInAngle, kStandInRate * dt);
}

glm::vec3 Input::tilt() const {
    if (tiltOverride_)
        return *tiltOverride_;
    if (hasSensor_)
        return sensor_;
    float roll = standIn_.x, pitch = standIn_.y;
    // The angles become a vector of length 1: (0, -1, 0) at rest, and about (0.71, -0.71, 0) once
    // l has been held long enough.
    return {std::sin(roll) * std::cos(pitch), -std::cos(roll) * std::cos(pitch), -std::sin(pitch)};
}

} // namespace eng
