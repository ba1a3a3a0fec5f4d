// LevelSelectionBike: the locks of the motorbike level selection screen, keyed by
// "Bike_number" and the two motorbike progress keys. instance is the screen of the menu now
// loaded, once it has started; it reads as not set after that menu is gone.
#pragma once

#include "game/common/LiveInstance.h"
#include "game/menu/LevelLockScreen.h"

namespace game {

class LevelSelectionBike : public LevelLockScreen {
  public:
    static eng::Ref<LevelSelectionBike>& instance(eng::Engine& engine) {
        return liveInstance<LevelSelectionBike>(engine, "LevelSelectionBike.instance");
    }
    static void describe(eng::Describe<LevelSelectionBike>& d) { describeBase(d); }

    LevelSelectionBike();
    void start() override;
};

} // namespace game
