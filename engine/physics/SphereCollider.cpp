/*
 * Exposes the ball's radius as a described field, limited to 0..1e6.
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.field("radius", &SphereCollider::radius_, Range{0.0, 1e6});
    describeBase(d);
}

} // namespace eng
