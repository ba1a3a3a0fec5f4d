// LeveL_Lock: the locks of the car level selection screen, keyed by "Car_number" and the two
// car progress keys. instance is the screen of the menu now loaded, once it has started; it
// reads as not set after that menu is gone.
#pragma once

#include "game/common/LiveInstance.h"
#include "game/menu/LevelLockScreen.h"

namespace game {

class LeveL_Lock : public LevelLockScreen {
  public:
    static eng::Ref<LeveL_Lock>& instance(eng::Engine& engine) {
        return liveInstance<LeveL_Lock>(engine, "LeveL_Lock.instance");
    }
    static void describe(eng::Describe<LeveL_Lock>& d) { describeBase(d); }

    LeveL_Lock();
    void start() override;
};

} // namespace game
