// InnerMap: the round map area of the radar. Its radius, in the units the marker icons are
// placed in, is the shorter half-side of its rect measured from the pivot.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace game {

class InnerMap : public eng::Behaviour {
  public:
    eng::RectTransform* rect();
    float getMapRadius();

  private:
    eng::Ref<eng::RectTransform> _innerMapRect;
};

} // namespace game
