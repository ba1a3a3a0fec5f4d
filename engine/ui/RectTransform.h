// RectTransform: where an interface element sits inside its parent's rect. Anchors are
// fractions of the parent rect (0..1, y up from the bottom); with both anchors at one point
// the element keeps sizeDelta as its size, with anchors apart it stretches and sizeDelta is
// added to the anchored span. anchoredPosition moves the pivot away from the anchors'
// reference point (the pivot's fraction between the two anchors). Rotation (degrees,
// counter-clockwise) and the object's Transform scale turn and scale the element and its
// children around the pivot, for drawing and hit-testing alike. An object under a canvas
// without a RectTransform fills its parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace eng {

class RectTransform : public Component {
  public:
    static void describe(Describe<RectTransform>& d);

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    float rotation = 0.0f;

    // The element's rect, in the same space as the parent rect it is laid out in.
    UiRect rectIn(const UiRect& parent) const;
    // The pivot's position for that parent rect.
    glm::vec2 pivotIn(const UiRect& parent) const;

    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent: anchors at the corners, no size change.
    void stretch() {
        setAnchors({0, 0}, {1, 1});
        sizeDelta = glm::vec2(0.0f);
        anchoredPosition = glm::vec2(0.0f);
    }
};

} // namespace eng
