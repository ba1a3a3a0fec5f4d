// BoxCollider: a box of "size" metres (before the object's scale) around "center".
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(ColliderShape::Box) {}

    glm::vec3 size{1.0f};

    ColliderGeometry geometry() const override { return {ColliderShape::Box, size}; }
    static void describe(Describe<BoxCollider>& d);
};

} // namespace eng
