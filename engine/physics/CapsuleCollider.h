// CapsuleCollider: an upright capsule (along the object's Y) of "radius" and total "height"
// around "center". Scale: the radius by the larger of x and z, the height by y. A height below
// twice the radius leaves a ball.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}

    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        fieldsWritten();
    }
    float height() const { return height_; }
    void setHeight(float h) {
        height_ = h;
        fieldsWritten();
    }

    ColliderGeometry geometry() const override {
        return {ColliderShape::Capsule, glm::vec3(radius_, height_, 0.0f)};
    }
    static void describe(Describe<CapsuleCollider>& d);

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

} // namespace eng
