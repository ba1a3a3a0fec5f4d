/*
 * Holds a number within a range and keeps the fill and handle anchors in step with it. A drag
 * becomes a fraction of the rect's width, then a value through setNormalizedValue and setValue,
 * which clamps, updates the visuals and notifies on a change. Range changes take a similar path
 * through rangeChanged, while awake and setValueWithoutNotify stay silent.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Slider::describe(Describe<Slider>& d) {
    describeSelectable(d);
    d.field("minValue", &Slider::min_)
        .field("maxValue", &Slider::max_)
        .field("value", &Slider::value_)
        .field("wholeNumbers", &Slider::whole_)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("setValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    // The ends may be given in reverse order; std::clamp needs them sorted.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    // std::clamp would let NaN through, so it becomes the lower end.
    if (std::isnan(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    if (!whole_)
        return v;
    // Rounding can leave the range: in 0.4..2.6, 0.4 rounds to 0 and is raised to 1, and 2.6
    // rounds to 3 and is lowered to 2. In 0.2..0.8 neither step finds a whole number, so the
    // clamped value is kept.
    float r = std::round(v);
    if (r < lo)
        r = std::ceil(lo);
    if (r > hi)
        r = std::floor(hi);
    return (r < lo || r > hi) ? v : r; // no whole number in the range: keep the clamped value
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero below.
    if (max_ == min_)
        return 0.0f;
    return std::clamp((value() - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    float before = value();
    setValueWithoutNotify(v);
    // Compared after clamping, so pushing past an end where the value already rests notifies no
    // one.
    if (value_ != before)
        notify();
}

void Slider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::rangeChanged() {
    // value_ may lie outside the new range; the getter already clamps, storing makes it stay.
    float before = value_;
    value_ = clampValue(value_);
    updateVisuals();
    if (value_ != before)
        notify();
}

void Slider::setMinValue(float v) {
    min_ = v;
    rangeChanged();
}

void Slider::setMaxValue(float v) {
    max_ = v;
    rangeChanged();
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    rangeChanged();
}

void Slider::awake() {
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::onEnable() {
    updateVisuals();
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    // Only the x anchors are set, which leaves the vertical layout to the scene.
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0.0f;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin.x = t;
        h->anchorMax.x = t;
    }
}

void Slider::notify() {
    if (!onValueChanged.bound() || !isActiveAndEnabled())
        return;
    if (onValueChanged.op->arg == ArgKind::Float) {
        // The value goes into a copy, so the argument configured in onValueChanged stays as it
        // was.
        OpBinding withValue = onValueChanged;
        withValue.arg = value();
        withValue.invoke(engine());
    } else {
        onValueChanged.invoke(engine());
    }
}

void Slider::dragTo(glm::vec2 pixel, const UiNode& node) {
    glm::vec2 local = node.toLocal(pixel);
    if (node.rect.size.x <= 0.0f)
        return;
    // With the left edge at 20 and width 200, a local x of 70 gives 0.25; positions beyond the
    // edges are clamped by setNormalizedValue.
    setNormalizedValue((local.x - node.rect.min.x) / node.rect.size.x);
}

void Slider::onPressed(int, glm::vec2 pixel, const UiNode& node) {
    dragTo(pixel, node);
}
void Slider::onDragged(int, glm::vec2 pixel, const UiNode& node) {
    dragTo(pixel, node);
}

} // namespace eng
