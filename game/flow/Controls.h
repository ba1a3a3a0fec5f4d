// Controls: picks how the car kit steers (on-screen wheel, tilt, or left and right buttons)
// by writing the kit settings' two steering flags. The choice lives only in memory: every
// scene start goes back to the wheel, so a scheme never leaks into the next level.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/common/LiveInstance.h"

#include <string>

namespace game {

class Controls : public eng::Behaviour {
  public:
    // The live instance of this engine; empty once its scene is gone.
    static eng::Ref<Controls>& My_cont(eng::Engine& engine) {
        return liveInstance<Controls>(engine);
    }

    static void describe(eng::Describe<Controls>& d);

    void start() override;
    // "steering", "tilt" or "LftRigjtBtns", matched exactly; anything else changes nothing.
    void Button(std::string My_Control);
};

} // namespace game
