/*
 * Reflects controls about their parents' vertical centre lines by rewriting their anchors, pivots
 * and offsets in place. mirrorControls() is a toggle without memory; follow() remembers which way
 * the layout stands, so a direct call on the same controls would put the two out of step.
 */
#include "kits/car/MirrorLayout.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace kits {

namespace {

bool spansWidth(const eng::RectTransform& r) {
    return r.anchorMin.x == 0.0f && r.anchorMax.x == 1.0f && r.anchoredPosition.x == 0.0f &&
           r.sizeDelta.x == 0.0f && r.pivot.x == 0.5f;
}

void mirror(eng::RectTransform& r) {
    const float min = r.anchorMin.x;
    // Min and max trade roles so that min stays the smaller: 0.1..0.3 becomes 0.7..0.9.
    r.anchorMin.x = 1.0f - r.anchorMax.x;
    r.anchorMax.x = 1.0f - min;
    r.pivot.x = 1.0f - r.pivot.x;
    r.anchoredPosition.x = -r.anchoredPosition.x;
}

void mirrorChildren(eng::GameObject& parent) {
    for (eng::Transform* t : parent.transform().children()) {
        eng::GameObject& child = t->gameObject();
        eng::RectTransform* r = child.getComponent<eng::RectTransform>();
        // A mirrored group carries its children along, so they are not visited; objects without a
        // RectTransform are only walked through.
        if (!r || spansWidth(*r))
            mirrorChildren(child);
        else
            mirror(*r);
    }
}

// sizeDelta is not exchanged, so each button keeps its own.
void swapPlaces(eng::RectTransform& a, eng::RectTransform& b) {
    std::swap(a.anchorMin, b.anchorMin);
    std::swap(a.anchorMax, b.anchorMax);
    std::swap(a.pivot, b.pivot);
    std::swap(a.anchoredPosition, b.anchoredPosition);
}

eng::RectTransform* rectOf(eng::Component* widget) {
    return widget ? widget->getComponent<eng::RectTransform>() : nullptr;
}

} // namespace

void ControlsMirror::follow(bool leftHanded, eng::GameObject& root, eng::Component* leftButton,
                            eng::Component* rightButton) {
    if (leftHanded == mirrored_)
        return;
    mirrorControls(root, rectOf(leftButton), rectOf(rightButton));
    mirrored_ = leftHanded;
}

void mirrorControls(eng::GameObject& root, eng::RectTransform* leftButton,
                    eng::RectTransform* rightButton) {
    mirrorChildren(root);
    if (leftButton && rightButton && leftButton != rightButton)
        swapPlaces(*leftButton, *rightButton);
}

} // namespace kits
