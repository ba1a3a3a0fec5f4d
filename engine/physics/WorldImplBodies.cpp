// Making, placing, rebuilding and dropping the Bullet objects of bodies.
#include "engine/physics/WorldImpl.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CheckedAllocation.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/TransformKey.h"

#include <algorithm>
#include <cmath>

namespace eng::physics::detail {

namespace {

// A kinematic body that jumps further than this in one step was placed, not driven: it must
// not hit what it lands on with the speed of the jump.
constexpr float kTeleportDistance = 10.0f;

// Damping per second as the game's drag means it (v / (1 + drag·dt) each step), turned into
// Bullet's per-second fraction at our fixed step.
float bulletDamping(float drag) {
    if (drag <= 0.0f)
        return 0.0f;
    const double dt = Time::kFixedDeltaTime;
    // A speed divided by (1 + drag·dt) in each of the 1/dt steps of a second keeps (1 +
    // drag·dt)^(-1/dt) of itself; the rest is the loss Bullet wants. With a step of 0.02 s and
    // drag 1, 1.02^-50 is about 0.37, so the result is about 0.63, and Bullet's own per-step
    // factor comes back to 1 / 1.02.
    double d = 1.0 - std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<float>(std::clamp(d, 0.0, 1.0));
}

// Bullet's body origin is the centre of mass, so the Transform's position is shifted by the
// rotated offset; writeBack() subtracts the same offset. Unrotated at y = 2 with com y = -0.5, the
// Bullet body sits at y = 1.5.
btTransform bodyFrame(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& com) {
    return toBt(position + rotation * com, rotation);
}

} // namespace

Body* WorldImpl::newBody(BodyKind kind, std::uint64_t serial) {
    if (!makeRoom(bodies_))
        return nullptr;
    auto b = tryMake<Body>();
    if (!b)
        return nullptr;
    b->kind = kind;
    b->serial = serial;
    if (kind == BodyKind::Rigid) {
        b->shape = tryMake<btCompoundShape>();
        if (!b->shape)
            return nullptr;
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b->shape.get());
        b->object = tryMake<btRigidBody>(info);
        if (!b->object)
            return nullptr;
    } else {
        // Static and trigger bodies hold exactly one collider.
        if (!makeRoom(b->colliders))
            return nullptr;
        b->object = tryMake<btCollisionObject>();
        if (!b->object)
            return nullptr;
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (kind == BodyKind::Trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b->object->setCollisionFlags(flags);
        // Static geometry sleeps, which keeps it out of Bullet's per-step bounds updates. A
        // trigger must stay awake: Bullet skips pairs of two sleeping objects, and a parked
        // car does fall asleep inside its bay.
        b->object->forceActivationState(kind == BodyKind::Trigger ? DISABLE_DEACTIVATION
                                                                  : ISLAND_SLEEPING);
    }
    b->object->setUserIndex(kBodyMark);
    b->object->setUserPointer(b.get());
    bodies_.push_back(std::move(b));
    ++bodiesShape_;
    probesValid_ = false;
    return bodies_.back().get();
}

void WorldImpl::reportShortage(const Component& c) {
    if (shortageLogged_)
        return;
    // Even the message may not fit in what is left; the body stays out either way.
    try {
        engine_.log().error("physics: out of memory making the body of '" +
                            c.gameObject().path() +
                            "'; it is left out, and so may others until memory is found");
        shortageLogged_ = true;
    } catch (const std::bad_alloc&) {
    }
}

void WorldImpl::addToWorld(Body& b) {
    worldUsed_ = true;
    // Static and trigger bodies are made without a shape, so adding one does nothing until it has
    // been given one.
    if (b.inWorld || b.dead || !b.object->getCollisionShape())
        return;
    if (btRigidBody* body = b.rigid()) {
        bool kinematic = body->isKinematicObject();
        // Kinematic bodies are filed with static geometry and mask it out, so they pair neither
        // with it nor with each other, only with dynamic bodies.
        int group = kinematic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
        int mask = kinematic ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                             : btBroadphaseProxy::AllFilter;
        if (b.colliders.empty())
            mask = 0;
        world_->addRigidBody(body, group, mask);
        // Bullet leaves the gravity of a flagged body alone when adding it, so one that used
        // gravity before a rebuild would go on falling without this.
        if (body->getFlags() & BT_DISABLE_WORLD_GRAVITY)
            body->setGravity(btVector3(0, 0, 0));
    } else if (b.kind == BodyKind::Trigger) {
        // Triggers pair with nothing in the broadphase: we query them ourselves after the step.
        world_->addCollisionObject(b.object.get(), btBroadphaseProxy::SensorTrigger, 0);
    } else {
        world_->addCollisionObject(b.object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    b.inWorld = true;
}

void WorldImpl::removeFromWorld(Body& b) {
    if (!b.inWorld)
        return;
    if (btRigidBody* body = b.rigid())
        world_->removeRigidBody(body);
    else
        world_->removeCollisionObject(b.object.get());
    b.inWorld = false;
}

void WorldImpl::destroyBody(Body& b) {
    if (b.dead)
        return;
    for (auto& a : b.actions)
        world_->removeAction(a.get());
    b.actions.clear();
    removeFromWorld(b);
    if (Rigidbody* rb = b.rigidbody.get(); rb && b.kind == BodyKind::Rigid && rb->body_ == &b)
        rb->body_ = nullptr;
    for (auto& r : b.colliders)
        if (Collider* c = r.get(); c && c->body_ == &b) {
            c->body_ = nullptr;
            c->childIndex_ = -1;
        }
    b.inside.clear();
    b.dead = true;
    probesValid_ = false;
}

// Writes pending moves into the Transform, which placeRigid() then reads, and clears the flags so
// that each move is applied once.
void WorldImpl::applyMoves(Rigidbody& rb) {
    Transform& t = rb.transform();
    if (rb.hasMovePosition_)
        t.setPosition(rb.movePosition_);
    if (rb.hasMoveRotation_)
        t.setRotation(rb.moveRotation_);
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
}

void WorldImpl::placeRigid(Body& b, bool teleport) {
    Rigidbody& rb = *b.rigidbody.get();
    applyMoves(rb);
    Transform& t = rb.transform();

    btRigidBody* body = b.rigid();
    btTransform target = bodyFrame(t.position(), t.rotation(), rb.centerOfMass);
    if (body->isKinematicObject()) {
        // Bullet derives the kinematic velocity from the last pose to this one.
        btScalar jump = (target.getOrigin() - body->getWorldTransform().getOrigin()).length();
        body->setWorldTransform(target);
        if (teleport || jump > kTeleportDistance)
            body->setInterpolationWorldTransform(target);
    } else {
        // Both poses are set, so the jump leaves no trace in interpolation; waking the body lets
        // it fall if its new place has nothing under it.
        body->setWorldTransform(target);
        body->setInterpolationWorldTransform(target);
        body->activate(true);
    }
    if (b.inWorld)
        world_->updateSingleAabb(body);
    // Taken after the moves were applied, so the key matches the pose Bullet now has.
    b.poseKey = chainKey(t, nullptr).full;
}

bool WorldImpl::rebuildRigid(Body& b) {
    Rigidbody& rb = *b.rigidbody.get();
    btRigidBody* body = b.rigid();

    // Every shape the new compound needs is made before the body is touched, so that a
    // shortage part way drops the body whole instead of leaving half of one.
    const std::size_t count = b.wanted.size();
    auto compound = tryMake<btCompoundShape>(true, static_cast<int>(count));
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btCollisionShape> speck;
    bool fits = compound && reserveFor(children, count) && reserveFor(b.colliders, count);
    for (std::size_t i = 0; fits && i < count; ++i) {
        ColliderGeometry g = geometryOf(*b.wanted[i]);
        children.push_back(makeShape(g.shape, scaledDims(g, b.wanted[i]->transform().lossyScale())));
        fits = children.back() != nullptr;
    }
    if (fits && count == 0) {
        // Bullet needs a shape; a body without colliders gets a speck that touches nothing.
        speck = tryMake<btSphereShape>(0.05f);
        fits = speck != nullptr;
    }
    if (!fits) {
        reportShortage(rb);
        b.wanted.clear();
        destroyBody(b);
        leftOut_ = true;
        return false;
    }

    bool wasDynamic = b.inWorld && !body->isStaticOrKinematicObject();
    btVector3 linear = body->getLinearVelocity();
    btVector3 angular = body->getAngularVelocity();
    removeFromWorld(b);
    for (auto& r : b.colliders)
        if (Collider* c = r.get(); c && c->body_ == &b) {
            c->body_ = nullptr;
            c->childIndex_ = -1;
        }
    b.colliders.clear();

    const Transform& rt = rb.transform();
    glm::quat toLocal = glm::inverse(rt.rotation());
    glm::vec3 com = rt.position() + rt.rotation() * rb.centerOfMass;
    for (std::size_t i = 0; i < count; ++i) {
        Collider* c = b.wanted[i];
        Pose pose = colliderPose(*c);
        compound->addChildShape(toBt(toLocal * (pose.position - com), toLocal * pose.rotation),
                                children[i].get());
        c->body_ = &b;
        c->childIndex_ = static_cast<int>(b.colliders.size());
        c->key_ = colliderKey(*c, &rt, c->topo_);
        b.colliders.push_back(Ref<Collider>(c));
    }
    b.wanted.clear();

    const bool kinematic = rb.isKinematic;
    const bool empty = b.colliders.empty();
    btScalar mass = kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    std::unique_ptr<btCollisionShape> shape;
    if (empty) {
        // The speck gets the inertia of a half-metre ball so that torques stay sane.
        shape = std::move(speck);
        if (!kinematic)
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
    } else {
        if (!kinematic)
            compound->calculateLocalInertia(mass, inertia);
        shape = std::move(compound);
    }
    body->setCollisionShape(shape.get());
    b.shape = std::move(shape);
    b.childShapes = std::move(children);

    body->setMassProps(mass, inertia);
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (empty)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    int bodyFlags = body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!rb.useGravity)
        bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    body->setFlags(bodyFlags);
    if (rb.useGravity)
        body->setGravity(toBt(gravity_));
    body->setDamping(bulletDamping(rb.drag), bulletDamping(rb.angularDrag));
    b.ccdThreshold = b.ccdRadius = 0.0f;
    if (rb.continuous && !empty) {
        btVector3 lo, hi;
        b.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        btScalar thinnest = std::min({half.x(), half.y(), half.z()});
        b.ccdThreshold = thinnest * 0.5f;
        b.ccdRadius = thinnest * 0.8f;
    }
    body->updateInertiaTensor();
    placeRigid(b, true);
    if (kinematic) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    bool keep = !kinematic && wasDynamic;
    body->setLinearVelocity(keep ? linear : btVector3(0, 0, 0));
    body->setAngularVelocity(keep ? angular : btVector3(0, 0, 0));
    body->clearForces();
    b.propsKey = propsKey(rb);
    b.needsRebuild = false;
    return true;
}

} // namespace eng::physics::detail
