// CarRigAdditions: the game's part of the car kit's camera rig, on the rig's object. The rig
// publishes itself (through this) as the scene's live camera, follows whatever is tagged
// "Player" and looks for it again whenever the car it followed is gone (a first stage swaps
// the car), and on the levels of long vehicles sits further back and higher: each frame the
// entries of the level (index level - 1) in chaseDistanceByLevel, chaseHeightByLevel and
// lookAheadByLevel replace the rig's chase distance, height and look-ahead, whatever else set
// them; an entry of 0, or none, leaves the rig's own. Unless the scene says otherwise, level 4
// (the oil truck) sits 6 back and 3 up.
// ViweChange puts the rig on the first view it offers after the chase view, whatever it showed
// before, so calling it twice leaves what calling it once did.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/List.h"
#include "engine/core/Registry.h"
#include "game/common/LiveInstance.h"
#include "kits/car/CarCameraRig.h"
#include "kits/car/CarCameraRigExtension.h"

namespace game {

class CarRigAdditions : public kits::CarCameraRigExtension {
public:
  static eng::Ref<CarRigAdditions>& instance(eng::Engine& engine) {
      return liveInstance<CarRigAdditions>(engine, "CarRigAdditions.instance");
  }

    static void describe(eng::Describe<CarRigAdditions>& d);

    eng::List<float> chaseDistanceByLevel{0, 0, 0, 6, 0, 0};
    eng::List<float> chaseHeightByLevel{0, 0, 0, 3, 0, 0};
    eng::List<float> lookAheadByLevel;

    void rigStart(kits::CarCameraRig& rig) override;
    bool rigFrame(kits::CarCameraRig& rig) override;

    void ViweChange();
    // The rig on this object; raises MissingReference when there is none.
    kits::CarCameraRig& rig() const;
};

} // namespace game
