/*
 * Adapts the car camera rig through its extension callbacks. rigStart publishes this object and
 * finds a target; rigFrame then writes the level's distances into the rig and looks again for a
 * missing target. ViweChange is called by name rather than by the rig, so it fetches the rig
 * through rig().
 */
#include "game/vehicles/CarRigAdditions.h"

#include "engine/core/MissingReference.h"
#include "engine/store/Settings.h"
#include "game/state/Keys.h"

namespace game {

namespace {
eng::Transform* playerTransform(eng::Engine& engine) {
    eng::GameObject* player = engine.findWithTag("Player");
    return player ? &player->transform() : nullptr;
}

// The level's entry, when the list has one above 0.
void takeLevelValue(const eng::List<float>& byLevel, int level, float& value) {
    // Levels count from 1 and the list from 0: level 4 reads entry 3, by default a chaseDistance
    // of 6. Level 7 lies past the six default entries, so value stays as it is.
    if (level >= 1 && level <= byLevel.count() && byLevel[level - 1] > 0.0f)
        value = byLevel[level - 1];
}
} // namespace

void CarRigAdditions::describe(eng::Describe<CarRigAdditions>& d) {
    d.field("chaseDistanceByLevel", &CarRigAdditions::chaseDistanceByLevel)
        .field("chaseHeightByLevel", &CarRigAdditions::chaseHeightByLevel)
        .field("lookAheadByLevel", &CarRigAdditions::lookAheadByLevel)
        .op("ViweChange", &CarRigAdditions::ViweChange);
}

kits::CarCameraRig& CarRigAdditions::rig() const {
    auto* r = getComponent<kits::CarCameraRig>();
    if (!r) throw eng::MissingReference("CarCameraRig", "is not on the camera's object");
    return *r;
}

void CarRigAdditions::rigStart(kits::CarCameraRig& rig) {
    instance(engine()) = this;
    rig.target = playerTransform(engine());
}

bool CarRigAdditions::rigFrame(kits::CarCameraRig& rig) {
    // Set every frame, so the truck's view holds whatever else changes the distances.
    const int level = store().getInt(keys::Level_Number);
    takeLevelValue(chaseDistanceByLevel, level, rig.chaseDistance);
    takeLevelValue(chaseHeightByLevel, level, rig.chaseHeight);
    takeLevelValue(lookAheadByLevel, level, rig.lookAhead);
    if (!rig.target) rig.target = playerTransform(engine());
    return true;
}

void CarRigAdditions::ViweChange() {
    kits::CarCameraRig& r = rig();
    // Zeroed first, so that changeView starts from the same count on every call.
    r.viewSwitchCounter = 0;
    r.changeView();
}

} // namespace game
