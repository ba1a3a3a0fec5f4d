// SphereCollider: a ball of "radius" around "center"; a non-uniform scale uses its largest
// component, so the ball always covers the scaled object.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}

    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        fieldsWritten();
    }

    ColliderGeometry geometry() const override {
        return {ColliderShape::Sphere, glm::vec3(radius_, 0.0f, 0.0f)};
    }
    static void describe(Describe<SphereCollider>& d);

  private:
    float radius_ = 0.5f;
};

} // namespace eng
