#include "game/world/Traffic.h"

#include "engine/store/Settings.h"
#include "game/common/SceneSteps.h"
#include "game/state/Keys.h"

namespace game {

void Traffic::describe(eng::Describe<Traffic>& d) { d.field("My_traffic", &Traffic::My_traffic); }

void Traffic::start() {
    if (store().getInt(keys::Level_Number) == kQuietLevel) return;
    // One empty slot in the list costs that vehicle only, not the rest of the traffic.
    SceneSteps s(*this, "start");
    for (int i = 0; i < My_traffic.count(); ++i) s.copy(My_traffic, i);
}

} // namespace game
