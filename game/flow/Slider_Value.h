// Slider_Value: empties the slider on its own object every time that object is shown, so a
// parking bar never reappears half full from the last attempt.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace game {

class Slider_Value : public eng::Behaviour {
  public:
    void onEnable() override;
};

} // namespace game
