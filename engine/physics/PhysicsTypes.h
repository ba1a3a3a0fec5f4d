// Registers the physics layer's components with a registry under their class names, so that
// scene files can name them: Rigidbody, BoxCollider, SphereCollider, CapsuleCollider,
// WaypointFollower, PathMover, Animation.
#pragma once

namespace eng {

class Registry;

void registerPhysicsTypes(Registry& registry);

} // namespace eng
