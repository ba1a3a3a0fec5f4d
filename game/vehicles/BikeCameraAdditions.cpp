/*
 * Hooks the chase camera's start, enable and frame callbacks to keep it on the object tagged
 * "Player". Start and enable share takeUp, which arms onetime; cameraFrame spends that flag on one
 * more look-up. A full change of bike goes through setTarget, while the end of cameraFrame
 * re-reads only the controller and body.
 */
#include "game/vehicles/BikeCameraAdditions.h"

#include "engine/store/Settings.h"
#include "game/state/Keys.h"

namespace game {

namespace {
eng::Transform* playerTransform(eng::Engine& engine) {
    eng::GameObject* player = engine.findWithTag("Player");
    return player ? &player->transform() : nullptr;
}
} // namespace

void BikeCameraAdditions::describe(eng::Describe<BikeCameraAdditions>& d) {
    d.field("onetime", &BikeCameraAdditions::onetime);
}

void BikeCameraAdditions::cameraStart(kits::BikeChaseCamera& camera) { takeUp(camera); }
void BikeCameraAdditions::cameraEnable(kits::BikeChaseCamera& camera) { takeUp(camera); }

void BikeCameraAdditions::takeUp(kits::BikeChaseCamera& camera) {
    onetime = true;
    const int level = store().getInt(keys::Level_Number);
    if (level == 3 || level == 6) camera.followDistance = kCloseDistance;
    // instance() returns a reference, so this assignment replaces whichever camera was published
    // before.
    instance(camera.engine()) = &camera;
    camera.setTarget(playerTransform(engine()));
}

bool BikeCameraAdditions::cameraFrame(kits::BikeChaseCamera& camera) {
    if (onetime) {
        onetime = false;
        camera.setTarget(playerTransform(engine()));
    }
    if (!camera.target) {
        // The whole set, not the transform alone: the camera-switch views of the bike that
        // went would otherwise stay behind, empty, and the new bike's views never come.
        camera.setTarget(playerTransform(engine()));
        return false;
    }
    // Only an empty rider is filled, from the controller already held; a rider that is set stays
    // until setTarget changes it.
    if (!camera.rider)
        if (auto* bike = camera.bikeController.get()) camera.rider = bike->rider;
    camera.bikeController = camera.target->getComponent<kits::BikeController>();
    camera.rigidbody = camera.target->getComponent<eng::Rigidbody>();
    return true;
}

} // namespace game
