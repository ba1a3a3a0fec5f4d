/*
 * Fills the registry with one entry per physics component type, pairing each C++ type with the
 * name it is looked up by.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Registry.h"
#include "engine/physics/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PathMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WaypointFollower.h"

namespace eng {

void registerPhysicsTypes(Registry& registry) {
    // PhysicsWorld::install looks up this one name to decide whether the set is already
    // registered, so the two strings must match.
    registry.add<Rigidbody>("Rigidbody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<WaypointFollower>("WaypointFollower");
    registry.add<PathMover>("PathMover");
    registry.add<Animation>("Animation");
}

} // namespace eng
