/*
 * Answers Bullet's wheel rays with the engine's own raycast, converting the end points to glm and
 * a hit back to Bullet's types.
 */
#include "engine/physics/WorldRaycaster.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace eng::physics {

WorldRaycaster::WorldRaycaster(PhysicsWorld& world, Rigidbody& vehicle)
    : world_(world), vehicle_(&vehicle) {}

void* WorldRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    Rigidbody* self = vehicle_.get();
    if (!self)
        return nullptr;
    RaycastFilter filter;
    filter.ignore = self;
    RaycastHit hit;
    const btCollisionObject* object = nullptr;
    if (!world_.impl().raycast(toGlm(from), toGlm(to), hit, filter, &object))
        return nullptr;
    result.m_hitPointInWorld = toBt(hit.point);
    result.m_hitNormalInWorld = toBt(hit.normal);
    result.m_distFraction = hit.fraction;
    // Bullet's interface wants a mutable void pointer, so the const comes off here. Null means a
    // miss, and both early returns leave result untouched.
    return const_cast<btCollisionObject*>(object);
}

} // namespace eng::physics
