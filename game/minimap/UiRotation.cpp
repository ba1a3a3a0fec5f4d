/*
 * Sums angles along the transform chain: reading adds the ancestors' total to the rect's own
 * angle, writing subtracts it.
 */
#include "game/minimap/UiRotation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
float ancestorsRotation(const eng::RectTransform& rect) {
    float sum = 0.0f;
    // Starts at the parent, so the rect's own angle stays out of the sum; ancestors without a
    // RectTransform add nothing.
    for (const eng::Transform* t = rect.transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().getComponent<eng::RectTransform>())
            sum += r->rotation;
    return sum;
}
} // namespace

float worldRotation(const eng::RectTransform& rect) {
    return rect.rotation + ancestorsRotation(rect);
}

void setWorldRotation(eng::RectTransform& rect, float degrees) {
    // With ancestors at 30 and 15 degrees, asking for 0 stores -45.
    rect.rotation = degrees - ancestorsRotation(rect);
}

} // namespace game
