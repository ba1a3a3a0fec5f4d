// CarRigAdditions: the game's part of the car kit's camera rig, on the rig's object. The rig
// publishes itself (through this) as the scene's live camera, follows whatever is tagged
// "Player" and looks for it again whenever the car it followed is gone (a first stage swaps
// the car), and on level 4, where the oil truck is long, sits further back and higher.
// ViweChange puts the rig on the first view it offers after the chase view, whatever it showed
// before, so calling it twice leaves what calling it once did.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "kits/car/CarCameraRig.h"
#include "kits/car/CarCameraRigExtension.h"

namespace game {

class CarRigAdditions : public kits::CarCameraRigExtension {
public:
    static inline eng::Ref<CarRigAdditions> instance;

    static void describe(eng::Describe<CarRigAdditions>& d);
    static constexpr int kLongVehicleLevel = 4;
    static constexpr float kLongChaseDistance = 6.0f;
    static constexpr float kLongChaseHeight = 3.0f;

    void rigStart(kits::CarCameraRig& rig) override;
    bool rigFrame(kits::CarCameraRig& rig) override;

    void ViweChange();
    // The rig on this object; raises MissingReference when there is none.
    kits::CarCameraRig& rig() const;
};

} // namespace game
