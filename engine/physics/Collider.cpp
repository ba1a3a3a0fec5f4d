/*
 * Ties a collider to the installed PhysicsWorld: enabling registers it, disabling unregisters it,
 * and setters report their writes in between. With no such service, those calls do nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldImpl.h"

namespace eng {

// Goes through a static function, so it needs no installed world.
Rigidbody* Collider::attachedRigidbody() const {
    return physics::detail::WorldImpl::findOwner(*this);
}

void Collider::fieldsWritten() {
    if (!presence_)
        return; // the world reads everything afresh when it registers
    if (auto* w = engine().service<PhysicsWorld>())
        w->impl().colliderWritten();
}

void Collider::onEnable() {
    if (auto* w = engine().service<PhysicsWorld>())
        w->impl().registerCollider(*this);
}

void Collider::onDisable() {
    if (auto* w = engine().service<PhysicsWorld>())
        w->impl().unregisterCollider(*this);
}

} // namespace eng
