/*
 * Keeps the ids of the pointers holding a widget and turns pointer events into the hooks that
 * derived widgets override. An id enters in pointerDown; moves and releases of other ids are
 * ignored. onLetGo follows when the last id goes, through pointerUp or releaseAll.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiTree.h"

#include <algorithm>

namespace eng {

bool Selectable::heldByPointer(int id) const {
    return std::find(pointers_.begin(), pointers_.end(), id) != pointers_.end();
}

glm::vec4 Selectable::lookTint() const {
    if (!interactable)
        return {0.55f, 0.55f, 0.55f, 0.7f};
    if (held())
        return {0.78f, 0.78f, 0.78f, 1.0f};
    if (focused)
        return {1.45f, 1.35f, 0.9f, 1.0f};
    return glm::vec4(1.0f);
}

float Selectable::lookScale() const {
    if (held())
        return 0.95f;
    return focused ? 1.1f : 1.0f;
}

void Selectable::pointerDown(int id, glm::vec2 pixel, const UiNode& node) {
    if (!interactable || !isActiveAndEnabled() || heldByPointer(id))
        return;
    // Added before the hook runs, so HoldButton sees heldBy() == 1 for the first pointer.
    pointers_.push_back(id);
    engine().guarded(*this, "onPressed", [&] { onPressed(id, pixel, node); });
}

void Selectable::pointerMoved(int id, glm::vec2 pixel, const UiNode& node) {
    if (!heldByPointer(id) || !interactable || !isActiveAndEnabled())
        return;
    engine().guarded(*this, "onDragged", [&] { onDragged(id, pixel, node); });
}

void Selectable::pointerUp(int id, glm::vec2, bool over) {
    auto it = std::find(pointers_.begin(), pointers_.end(), id);
    if (it == pointers_.end())
        return;
    pointers_.erase(it);
    bool usable = interactable && isActiveAndEnabled();
    // A widget that became unusable gets no onReleased, but onLetGo below still runs, so what a
    // press began can end.
    if (usable)
        engine().guarded(*this, "onReleased", [&] { onReleased(id, over); });
    if (pointers_.empty())
        engine().guarded(*this, "onLetGo", [&] { onLetGo(); });
}

void Selectable::releaseAll() {
    if (pointers_.empty())
        return;
    // Cleared first, so a nested call returns early; onReleased is not called on this path.
    pointers_.clear();
    engine().guarded(*this, "onLetGo", [&] { onLetGo(); });
}

} // namespace eng
