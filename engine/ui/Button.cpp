#include "engine/ui/Button.h"

#include "engine/core/Engine.h"

namespace eng {

void Button::describe(Describe<Button>& d) {
    describeSelectable(d);
    d.field("onClick", &Button::onClick)
        .field("clickSound", &Button::clickSound)
        .op("click", &Button::clickOp);
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled())
        return false;
    ++clicks_;
    if (AudioSource* s = clickSound.get())
        s->play();
    if (onClick.bound())
        onClick.invoke(engine());
    // A listener may destroy this button's object; the copy keeps the loop safe.
    auto listeners = listeners_;
    for (auto& l : listeners)
        if (l)
            l();
    return true;
}

void Button::onReleased(int, bool over) {
    if (over)
        click();
}

} // namespace eng
