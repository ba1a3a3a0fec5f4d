// Slider: a value between minValue and maxValue, set by dragging along the slider's rect
// (left is the minimum) or from code. Every value it holds is inside the range, whichever
// way it got there: setValue, the scene file's "value", or a range changed afterwards
// (wholeNumbers rounds it too). The fill's right anchor and the handle's anchors follow the
// value. onValueChanged runs when the value changes; if its operation takes a float, it gets
// the new value.
#pragma once

#include "engine/core/OpBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Slider : public Selectable {
  public:
    static void describe(Describe<Slider>& d);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    OpBinding onValueChanged;

    float value() const { return clampValue(value_); }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    void setValue(float v);
    void setValueWithoutNotify(float v);
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);
    void setNormalizedValue(float t);

    float clampValue(float v) const;

    void awake() override;
    void onEnable() override;

  protected:
    void onPressed(int id, glm::vec2 pixel, const UiNode& node) override;
    void onDragged(int id, glm::vec2 pixel, const UiNode& node) override;

  private:
    void dragTo(glm::vec2 pixel, const UiNode& node);
    void rangeChanged();
    void updateVisuals();
    void notify();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_ = false;
};

} // namespace eng
