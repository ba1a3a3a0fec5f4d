// What a ray query reports, and what it may pass through. Rays see colliders as the physics
// world last synchronised them (a query outside the physics step brings the world up to date
// first); the hit's references read empty once their targets are destroyed.
#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace eng {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    float fraction = 0.0f;    // along the segment from..to
    Ref<Collider> collider;   // empty for objects that are not ours (a kit's own Bullet object)
    Ref<Rigidbody> rigidbody; // the body the collider belongs to (or rides on), if any
};

struct RaycastFilter {
    const Rigidbody* ignore = nullptr; // e.g. the vehicle casting its own wheel rays
    bool hitTriggers = false;
    bool hitNoContactResponse = false; // objects that collide with nothing (kits' ghosts)
};

} // namespace eng
