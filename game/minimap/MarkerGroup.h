// MarkerGroup: the container of the radar's icons, a child of the inner map. Icons are
// placed by their offset from its centre.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MarkerGroup : public eng::Behaviour {
  public:
    eng::RectTransform* rect();

  private:
    eng::Ref<eng::RectTransform> _rectTransform;
};

} // namespace game
