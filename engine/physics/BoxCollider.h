// BoxCollider: a box of "size" metres (before the object's scale) around "center".
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(ColliderShape::Box) {}

    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& s) {
        size_ = s;
        fieldsWritten();
    }

    ColliderGeometry geometry() const override { return {ColliderShape::Box, size_}; }
    static void describe(Describe<BoxCollider>& d);

  private:
    glm::vec3 size_{1.0f};
};

} // namespace eng
