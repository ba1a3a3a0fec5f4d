/*
 * Starts a separate delayed sequence for each entering collider tagged "body"; GamePlay::instance
 * is read after the wait, not at the contact.
 */
#include "game/world/Traffic_Hit.h"

#include "engine/physics/Collider.h"
#include "game/flow/GamePlay.h"

namespace game {

void Traffic_Hit::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().tag() == "body") startSequence(Wait_hiting(), "Wait_hiting");
}

eng::Sequence Traffic_Hit::Wait_hiting() {
    co_await eng::waitSeconds(kDelay);
    GamePlay::instance->GameFail_function();
}

} // namespace game
