/*
 * Shows its own object and runs one timed sequence that hides it again.
 */
#include "game/menu/MenuToast.h"

#include "engine/core/GameObject.h"

namespace game {

void MenuToast::describe(eng::Describe<MenuToast>& d) {
    d.field("seconds", &MenuToast::seconds, eng::Range{0.1, 30.0}).op("Show", &MenuToast::Show);
}

void MenuToast::Show() {
    gameObject().setActive(true);
    // Without this, an earlier wait would end first and cut the new showing short.
    stopAllSequences();
    startSequence(Hide(), "Hide");
}

eng::Sequence MenuToast::Hide() {
    co_await eng::waitSeconds(seconds);
    gameObject().setActive(false);
}

} // namespace game
