// BikeDriverInput: the rider of a BikeController (its own object's, or "bike"). Every physics
// step it reads the keyboard (arrows or WASD) and the bike's active on-screen controls and
// hands them to the bike; a held key wins over the screen. Switched off, it lets go.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "kits/bike/BikeController.h"

namespace kits {

class BikeDriverInput : public eng::Component {
  public:
    static void describe(eng::Describe<BikeDriverInput>& d);

    eng::Ref<BikeController> bike;
    bool useKeyboard = true;

    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;
};

} // namespace kits
