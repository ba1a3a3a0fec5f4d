/*
 * Matches the visibility of two button groups to the controls in use, by polling every update.
 */
#include "game/flow/ControlButtons.h"

#include "kits/car/CarControls.h"

namespace game {

namespace {
void showIf(eng::GameObject* o, bool wanted) {
    // An unset object is skipped, and setActive runs only on a change, not every frame.
    if (o && o->activeSelf() != wanted)
        o->setActive(wanted);
}
} // namespace

void ControlButtons::describe(eng::Describe<ControlButtons>& d) {
    d.field("schemeButtons", &ControlButtons::schemeButtons)
        .field("calibrateButton", &ControlButtons::calibrateButton)
        .field("planeControls", &ControlButtons::planeControls);
}

void ControlButtons::update() {
    showIf(schemeButtons.get(), kits::CarControls::active(engine()) != nullptr);
    // Counts the parents too: plane controls under a hidden parent hide the button.
    if (const eng::GameObject* plane = planeControls.get())
        showIf(calibrateButton.get(), plane->activeInHierarchy());
}

} // namespace game
