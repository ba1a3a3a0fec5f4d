/*
 * Computes an element's pivot and rect from its parent's rect; rotation is only registered here
 * and does not enter the result.
 */
#include "engine/ui/RectTransform.h"

namespace eng {

void RectTransform::describe(Describe<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("rotation", &RectTransform::rotation);
}

glm::vec2 RectTransform::pivotIn(const UiRect& parent) const {
    glm::vec2 lo = parent.min + anchorMin * parent.size;
    glm::vec2 hi = parent.min + anchorMax * parent.size;
    return lo + (hi - lo) * pivot + anchoredPosition;
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
    glm::vec2 lo = parent.min + anchorMin * parent.size;
    glm::vec2 hi = parent.min + anchorMax * parent.size;
    // With a parent 200 wide from 0, anchors 0.25 and 0.75, a centred pivot and sizeDelta 20, the
    // width is 120, the pivot 100 and the left edge 40.
    glm::vec2 size = (hi - lo) + sizeDelta;
    return {pivotIn(parent) - size * pivot, size};
}

} // namespace eng
