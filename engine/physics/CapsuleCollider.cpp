/*
 * Describes the capsule's radius and height, each with a range of 0 to 1e6, then the shared
 * collider fields.
 */
#include "engine/physics/CapsuleCollider.h"

namespace eng {

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.field("radius", &CapsuleCollider::radius_, Range{0.0, 1e6})
        .field("height", &CapsuleCollider::height_, Range{0.0, 1e6});
    describeBase(d);
}

} // namespace eng
