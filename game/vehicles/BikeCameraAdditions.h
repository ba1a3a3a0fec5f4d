// BikeCameraAdditions: the game's part of the bike kit's chase camera, on the camera's object.
// Whenever the camera starts or is enabled it publishes itself as the scene's live camera,
// sits close on levels 3 and 6 and takes up whatever is tagged "Player", with its controller,
// body, camera-switch views and rider; it does so once more on the next frame (`onetime`), so
// that a bike made after the camera was switched on is found. When the bike it followed is
// gone it takes up the next one, views and rider included, and keeps still for that frame.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/common/LiveInstance.h"
#include "kits/bike/BikeChaseCamera.h"
#include "kits/bike/BikeChaseCameraExtension.h"

namespace game {

class BikeCameraAdditions : public kits::BikeChaseCameraExtension {
public:
  static eng::Ref<kits::BikeChaseCamera>& instance(eng::Engine& engine) {
      return liveInstance<BikeCameraAdditions, kits::BikeChaseCamera>(
          engine, "BikeCameraAdditions.instance");
  }

    bool onetime = false;

    static void describe(eng::Describe<BikeCameraAdditions>& d);
    static constexpr float kCloseDistance = 2.0f;

    void cameraStart(kits::BikeChaseCamera& camera) override;
    void cameraEnable(kits::BikeChaseCamera& camera) override;
    bool cameraFrame(kits::BikeChaseCamera& camera) override;

private:
    void takeUp(kits::BikeChaseCamera& camera);
};

} // namespace game
