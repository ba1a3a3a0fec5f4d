/*
 * Turns finger drags round a hub into angle_, and draws that angle on a RectTransform. A press
 * records a starting direction, each later drag adds the change since the last usable one, and
 * showAngle() applies the result. The handlers share steeringPointer_: while it is -1 nobody holds
 * the wheel, and update() winds angle_ back towards zero. showSteer() writes the same rotation, so
 * it yields until the wheel is both free and centred.
 */
#include "kits/car/SteeringWheel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiTree.h"
#include "kits/car/DriveMath.h"

#include <algorithm>
#include <cmath>

namespace kits {

namespace {
constexpr float kPi = 3.14159265f;
// Near the hub the angle of a finger jumps about with every pixel: ignore it there.
constexpr float kDeadHub = 0.15f;
} // namespace

void SteeringWheel::describe(eng::Describe<SteeringWheel>& d) {
    describeSelectable(d);
    d.field("maxAngle", &SteeringWheel::maxAngle, eng::Range{10, 1080})
        .field("returnSpeed", &SteeringWheel::returnSpeed, eng::Range{0, 100000})
        .field("rotateGraphic", &SteeringWheel::rotateGraphic);
}

float SteeringWheel::value() const {
    return maxAngle > 0.0f ? std::clamp(angle_ / maxAngle, -1.0f, 1.0f) : 0.0f;
}

// Leaves radians untouched when it returns false. The dead circle is a share of half the shorter
// side: a 200 by 300 rect at pixelScale 1 ignores touches within 15 pixels of the centre.
bool SteeringWheel::pointerAngle(glm::vec2 pixel, const eng::UiNode& node, float& radians) const {
    glm::vec3 c = node.toScreen * glm::vec3(node.rect.center(), 1.0f);
    glm::vec2 d = pixel - glm::vec2(c);
    float hub = kDeadHub * 0.5f * std::min(node.rect.size.x, node.rect.size.y) * node.pixelScale;
    if (glm::length(d) < hub)
        return false;
    radians = std::atan2(d.y, d.x);
    return true;
}

void SteeringWheel::onPressed(int id, glm::vec2 pixel, const eng::UiNode& node) {
    if (steeringPointer_ >= 0)
        return;
    float a = 0.0f;
    steeringPointer_ = id;
    // NaN means there is no earlier angle to compare with, so the first usable drag records a
    // start without turning the wheel.
    lastPointerAngle_ = pointerAngle(pixel, node, a) ? a : std::nanf("");
}

void SteeringWheel::onDragged(int id, glm::vec2 pixel, const eng::UiNode& node) {
    if (steeringPointer_ < 0) {
        // A second finger that stayed on the wheel takes over from where it is now.
        steeringPointer_ = id;
        lastPointerAngle_ = std::nanf("");
    }
    if (id != steeringPointer_)
        return;
    float a = 0.0f;
    if (!pointerAngle(pixel, node, a))
        return;
    if (!std::isnan(lastPointerAngle_)) {
        float delta = a - lastPointerAngle_;
        // atan2 jumps between pi and -pi at the left. Going from 3.1 to -3.1 gives -6.2, which
        // wraps to about 0.08; unwrapped it would count as nearly a full turn.
        if (delta > kPi)
            delta -= 2.0f * kPi;
        if (delta < -kPi)
            delta += 2.0f * kPi;
        // Screen angles grow anticlockwise; turning the wheel clockwise steers right.
        angle_ = std::clamp(angle_ - delta * 180.0f / kPi, -maxAngle, maxAngle);
        showAngle();
    }
    // Stored even when angle_ is clamped, so turning back from the stop takes effect at once.
    lastPointerAngle_ = a;
}

void SteeringWheel::onReleased(int id, bool) {
    if (id == steeringPointer_)
        steeringPointer_ = -1;
}

void SteeringWheel::onLetGo() {
    steeringPointer_ = -1;
}

void SteeringWheel::onDisable() {
    Selectable::onDisable();
    steeringPointer_ = -1;
    angle_ = 0.0f;
    showAngle();
}

void SteeringWheel::update() {
    if (steeringPointer_ < 0 && angle_ != 0.0f) {
        angle_ = drive::approach(angle_, 0.0f, returnSpeed * time().unscaledDeltaTime());
        showAngle();
    }
}

eng::RectTransform* SteeringWheel::graphic() {
    eng::RectTransform* rt = rotateGraphic.get();
    return rt ? rt : getComponent<eng::RectTransform>();
}

void SteeringWheel::showSteer(float steer) {
    if (steeringPointer_ >= 0 || angle_ != 0.0f)
        return;
    // Interface rotations turn anticlockwise.
    if (eng::RectTransform* rt = graphic())
        rt->rotation = -std::clamp(steer, -1.0f, 1.0f) * maxAngle;
}

void SteeringWheel::showAngle() {
    if (eng::RectTransform* rt = graphic())
        rt->rotation = -angle_;
}

} // namespace kits
