#include "game/world/Traffic_Hit.h"

#include "engine/physics/Collider.h"
#include "game/flow/GamePlay.h"
#include "game/world/TrafficGrace.h"

namespace game {

void Traffic_Hit::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().tag() != "body")
        return;
    // A vehicle just put back on the road by a reset is not failed for traffic that was
    // already there.
    if (TrafficGrace::covers(other.gameObject()))
        return;
    startSequence(Wait_hiting(), "Wait_hiting");
}

eng::Sequence Traffic_Hit::Wait_hiting() {
    co_await eng::waitSeconds(kDelay);
    GamePlay::instance(engine())->failBecause(GamePlay::kHitByTraffic);
}

} // namespace game
