/*
 * Registers the box's size, then the fields all colliders share.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.field("size", &BoxCollider::size);
    describeBase(d);
}

} // namespace eng
