// MapArrow: the radar's heading arrow, an image turned in screen space.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MapArrow : public eng::Behaviour {
  public:
    static constexpr const char* kNoRect =
        "RectTransform not found. MapArrow script must by attached to an Image.";

    // The arrow's rect; logs the error each time it is asked for and there is none.
    eng::RectTransform* rect();
    // Sets the arrow's world rotation, degrees counter-clockwise.
    void rotate(float degrees);

  private:
    eng::Ref<eng::RectTransform> _arrowRect;
};

} // namespace game
