// SphereCollider: a ball of "radius" around "center"; a non-uniform scale uses its largest
// component, so the ball always covers the scaled object.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}

    float radius = 0.5f;

    ColliderGeometry geometry() const override {
        return {ColliderShape::Sphere, glm::vec3(radius, 0.0f, 0.0f)};
    }
    static void describe(Describe<SphereCollider>& d);
};

} // namespace eng
