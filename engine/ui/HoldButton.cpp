#include "engine/ui/HoldButton.h"

#include "engine/core/Engine.h"

namespace eng {

void HoldButton::describe(Describe<HoldButton>& d) {
    describeSelectable(d);
    d.field("onPress", &HoldButton::onPress).field("onRelease", &HoldButton::onRelease);
}

void HoldButton::onPressed(int, glm::vec2, const UiNode&) {
    if (heldBy() == 1 && onPress.bound())
        onPress.invoke(engine());
}

void HoldButton::onLetGo() {
    // At a scene's end the target may already be gone; a release then has no one to tell.
    Component* target = onRelease.target.get();
    if (onRelease.bound() && target && !target->destroyed())
        onRelease.invoke(engine());
}

} // namespace eng
