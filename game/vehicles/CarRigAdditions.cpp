/*
 * Connects the car camera rig to the game: start publishes this object and picks the target, and
 * each frame reapplies the level 4 distances and replaces a lost target. ViweChange works on the
 * rig of its own object.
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
} // namespace

void CarRigAdditions::describe(eng::Describe<CarRigAdditions>& d) {
    d.op("ViweChange", &CarRigAdditions::ViweChange);
}

kits::CarCameraRig& CarRigAdditions::rig() const {
    auto* r = getComponent<kits::CarCameraRig>();
    if (!r) throw eng::MissingReference("CarCameraRig", "is not on the camera's object");
    return *r;
}

void CarRigAdditions::rigStart(kits::CarCameraRig& rig) {
    // The latest rig to start replaces any earlier one, and callers that go through instance
    // depend on this having run.
    instance = this;
    instance.setField("CarRigAdditions.instance");
    rig.target = playerTransform(engine());
}

bool CarRigAdditions::rigFrame(kits::CarCameraRig& rig) {
    // Set every frame, so the truck's view holds whatever else changes the distances.
    if (store().getInt(keys::Level_Number) == kLongVehicleLevel) {
        rig.chaseDistance = kLongChaseDistance;
        rig.chaseHeight = kLongChaseHeight;
    }
    if (!rig.target) rig.target = playerTransform(engine());
    return true;
}

void CarRigAdditions::ViweChange() {
    kits::CarCameraRig& r = rig();
    // Without the reset, changeView would move on from the current view, and a second call would
    // land on a different one.
    r.viewSwitchCounter = 0;
    r.changeView();
}

} // namespace game
