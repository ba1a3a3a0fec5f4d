/*
 * Bridges engine components and Bullet objects in both directions. Going in, the world service is
 * fetched from the component's engine, and without one the calls do nothing or return null; going
 * back, bodyOf() recognises the world's own objects by their mark.
 */
#include "engine/physics/BulletAccess.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace eng::physics {

btDiscreteDynamicsWorld& bulletWorld(PhysicsWorld& world) {
    return world.impl().world();
}

btRigidBody* bulletBody(Rigidbody& rb) {
    auto* world = rb.engine().service<PhysicsWorld>();
    if (!world)
        return nullptr;
    // Flush before searching, so the list is current. The search is linear over all bodies and
    // passes over dead ones still waiting to be dropped.
    world->flush();
    for (const auto& b : world->impl().bodies())
        if (!b->dead && b->kind == detail::BodyKind::Rigid && b->rigidbody.get() == &rb)
            return b->rigid();
    return nullptr;
}

void attachAction(Rigidbody& rb, std::shared_ptr<btActionInterface> action) {
    if (auto* world = rb.engine().service<PhysicsWorld>())
        world->impl().attachAction(rb, std::move(action));
}

void detachAction(Rigidbody& rb, btActionInterface* action) {
    if (auto* world = rb.engine().service<PhysicsWorld>())
        world->impl().detachAction(rb, action);
}

Collider* colliderOf(const btCollisionObject* object, int childIndex) {
    detail::Body* b = detail::bodyOf(object);
    if (!b)
        return nullptr;
    // Static and trigger bodies hold one collider, so a reported child index is replaced by -1,
    // which selects entry 0.
    return b->colliderAt(b->kind == detail::BodyKind::Rigid ? childIndex : -1);
}

Rigidbody* rigidbodyOf(const btCollisionObject* object) {
    detail::Body* b = detail::bodyOf(object);
    return b ? b->rigidbody.get() : nullptr;
}

} // namespace eng::physics
