/*
 * Walks from the part up through its parents; an expired grace does not end the walk, since one
 * higher up may still hold.
 */
#include "game/world/TrafficGrace.h"

#include "engine/core/Engine.h"

namespace game {

bool TrafficGrace::covers(const eng::GameObject& part) {
    for (const eng::Transform* t = &part.transform(); t; t = t->parent()) {
        const TrafficGrace* grace = t->gameObject().getComponent<TrafficGrace>();
        if (grace && grace->engine().time().time() < grace->until)
            return true;
    }
    return false;
}

} // namespace game
