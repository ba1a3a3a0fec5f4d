/*
 * Waits out kLife, destroys its own object, then has the published Plane_Fly, if there is one,
 * make the replacement.
 */
#include "game/world/Plane_destroy.h"

#include "game/world/Plane_Fly.h"

namespace game {

void Plane_destroy::start() { startSequence(Plane_wait(), "Plane_wait"); }

eng::Sequence Plane_destroy::Plane_wait() {
    co_await eng::waitSeconds(kLife);
    engine().destroy(&gameObject());
    if (Plane_Fly* fly = Plane_Fly::ints(engine()).get())
        fly->spwning();
}

} // namespace game
