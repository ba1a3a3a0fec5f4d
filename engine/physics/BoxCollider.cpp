/*
 * Describes the box's size, then the fields shared by all colliders.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.field("size", &BoxCollider::size_);
    describeBase(d);
}

} // namespace eng
