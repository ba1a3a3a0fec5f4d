// Graphic: what Image and Text share: a colour and whether the element catches pointers.
// A raycast target takes the press of a pointer over it even when it has no handler of its
// own (that is how a lock over a button keeps the button from being pressed); the press goes
// to the nearest Selectable on the target's own object or its ancestors.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

#include <glm/glm.hpp>

namespace eng {

class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    template <class D> static void describeGraphic(Describe<D>& d) {
        // Members of a base class need the derived type spelled out for the registry.
        d.field("color", static_cast<glm::vec4 D::*>(&D::color))
            .field("raycastTarget", static_cast<bool D::*>(&D::raycastTarget));
    }
};

} // namespace eng
