// SteeringWheel: the on-screen wheel of the car kit. A finger turns it by dragging around its
// centre, as a real wheel is turned, up to maxAngle either way; let go, it springs back to
// straight ahead. value() is -1 (full left) .. 1 (full right). The first finger that presses
// it steers; other fingers on it are ignored, so a thumb resting on the rim does not fight
// the one turning it. Hiding or disabling the wheel lets go and centres it at once. While no
// finger holds it, showSteer() turns the drawing to the steering the keys or a pad give, so
// that the wheel on screen never contradicts the front wheels.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace kits {

class SteeringWheel : public eng::Selectable {
  public:
    static void describe(eng::Describe<SteeringWheel>& d);

    float maxAngle = 270.0f;    // degrees of wheel either way for full lock
    float returnSpeed = 720.0f; // degrees per second back to the centre once let go
    // What turns on screen (the wheel's own RectTransform when empty).
    eng::Ref<eng::RectTransform> rotateGraphic;

    float value() const;
    float angle() const { return angle_; } // degrees, positive right
    // -1..1 from another device; only the drawing follows it, not value().
    void showSteer(float steer);

    void update() override;
    void onDisable() override;

  protected:
    void onPressed(int id, glm::vec2 pixel, const eng::UiNode& node) override;
    void onDragged(int id, glm::vec2 pixel, const eng::UiNode& node) override;
    void onReleased(int id, bool over) override;
    void onLetGo() override;

  private:
    bool pointerAngle(glm::vec2 pixel, const eng::UiNode& node, float& radians) const;
    void showAngle();
    eng::RectTransform* graphic();

    int steeringPointer_ = -1;
    float lastPointerAngle_ = 0.0f;
    float angle_ = 0.0f;
};

} // namespace kits
