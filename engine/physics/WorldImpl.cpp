/*
 * Owns the Bullet world and runs it in step with the scene's components. Components register and
 * mark the structure dirty; each step syncs bodies from the Transforms, runs the hooks, lets
 * Bullet integrate, writes poses back, and then collects and delivers trigger events. That order
 * matters: triggers must see the poses just written, and events go out last, when busy_ is off
 * again and callbacks may change the world. Raycasts flush pending changes before they ask Bullet.
 * The worldUsed_ flag records whether the Bullet world has been touched, so that clear can keep an
 * untouched one.
 */
#include "engine/physics/WorldImpl.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CheckedAllocation.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/TransformKey.h"

#include <LinearMath/btPoolAllocator.h>
#include <algorithm>

namespace eng::physics::detail {

namespace {

constexpr int kPoolSlots = 256;

// Keeps the order of the remaining entries, and sweeps out references whose targets have died
// along the way.
template <class T> void eraseRef(std::vector<Ref<T>>& list, const T* target) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [target](const Ref<T>& r) { return r.get() == target || !r; }),
               list.end());
}

} // namespace

WorldImpl::WorldImpl(Engine& engine) : engine_(engine) {
    createWorld();
}

WorldImpl::~WorldImpl() {
    dropAll();
    destroyWorld();
}

void WorldImpl::createWorld() {
    // The configuration holds Bullet's pools of contact manifolds and collision algorithms,
    // so it is made once. Remade at every scene change it cost time, and each large block
    // handed back made the C allocator raise its thresholds and keep freed pages. Bullet's
    // default of 4096 slots each is 4 MB, all of it touched; our levels use fewer than ten
    // (wheels are rays), and a pool that runs out takes further slots from the heap.
    if (!config_) {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kPoolSlots;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSlots;
        config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    }
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    // gravity_ outlives the Bullet world, so a remade world starts with the value last set.
    world_->setGravity(toBt(gravity_));
    // Static geometry and triggers get their bounds refreshed by us when they move.
    world_->setForceUpdateAllAabbs(false);
}

void WorldImpl::destroyWorld() {
    // The world holds plain pointers to the solver, broadphase and dispatcher, so it goes before
    // them; the dispatcher in turn goes before the configuration whose pools it draws on.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    // A slot still taken now would be lost to every later world; start from new pools then.
    if (config_ && (config_->getPersistentManifoldPool()->getUsedCount() != 0 ||
                    config_->getCollisionAlgorithmPool()->getUsedCount() != 0))
        config_.reset();
}

void WorldImpl::clear() {
    // Bodies and log flags are reset even when the Bullet world itself is kept below.
    dropAll();
    bodyCapLogged_ = false;
    shortageLogged_ = false;
    leftOut_ = false;
    unregistered_ = false;
    // Same inputs must give the same run: a used Bullet world remembers too much. One that
    // nothing has touched is as good as new, and making it again was a good part of loading
    // the first scene of a run.
    if (!worldUsed_)
        return;
    destroyWorld();
    createWorld();
    worldUsed_ = false;
}

void WorldImpl::dropAll() {
    // Queued events hold raw collider pointers, so they go before anything else is torn down.
    triggers_.clear();
    for (auto& b : bodies_)
        destroyBody(*b);
    bodies_.clear();
    // Makes the index lists of rigid bodies and triggers out of date, so forKind walks bodies_
    // itself until they are rebuilt.
    ++bodiesShape_;
    probesValid_ = false;
    adding_.clear();
    // A presence of zero means "not registered": without this reset, a component that survives the
    // clear would be turned away by registerCollider or registerRigidbody. Its serial is kept.
    for (auto& r : colliders_)
        if (Collider* c = r.get())
            c->presence_ = 0;
    for (auto& r : rigidbodies_)
        if (Rigidbody* rb = r.get())
            rb->presence_ = 0;
    colliders_.clear();
    rigidbodies_.clear();
    structureDirty_ = false;
}

void WorldImpl::setGravity(const glm::vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    // Bullet's own setGravity passes the new value only to bodies that are awake, so sleeping ones
    // are given it here. Bodies flagged to ignore world gravity are left alone.
    for (auto& b : bodies_)
        if (btRigidBody* body = b->rigid(); body && !(body->getFlags() & BT_DISABLE_WORLD_GRAVITY))
            body->setGravity(toBt(g));
}

// --- registration --------------------------------------------------------------------

void WorldImpl::takeInLive() {
    for (const auto& go : engine_.scene().objects())
        for (const auto& c : go->components()) {
            if (!c->isActiveAndEnabled() || c->destroyed())
                continue;
            // Components that are already registered return at once from the register calls, so
            // this walk can be repeated without making duplicates.
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
                registerRigidbody(*rb);
            if (auto* col = dynamic_cast<Collider*>(c.get()))
                registerCollider(*col);
        }
}

void WorldImpl::registerCollider(Collider& c) {
    if (c.presence_)
        return;
    if (!makeRoom(colliders_)) {
        reportShortage(c);
        unregistered_ = true;
        return;
    }
    // The serial is handed out once and survives being disabled and enabled again, whereas the
    // presence is new at every registration. A presence noted earlier thus no longer matches after
    // the collider has left and come back.
    if (!c.serial_)
        c.serial_ = nextSerial_++;
    c.presence_ = nextPresence_++;
    livesKnown_ = false;
    c.key_ = 0;
    colliders_.push_back(Ref<Collider>(&c));
    structureDirty_ = true;
}

void WorldImpl::unregisterCollider(Collider& c) {
    if (!c.presence_)
        return;
    c.presence_ = 0;
    livesKnown_ = false;
    eraseRef(colliders_, &c);
    structureDirty_ = true;
}

void WorldImpl::registerRigidbody(Rigidbody& rb) {
    if (rb.presence_)
        return;
    // Room is secured before any field of the component changes, so a failure leaves it plainly
    // unregistered.
    if (!makeRoom(rigidbodies_)) {
        reportShortage(rb);
        unregistered_ = true;
        return;
    }
    if (!rb.serial_)
        rb.serial_ = nextSerial_++;
    rb.presence_ = nextPresence_++;
    livesKnown_ = false;
    rigidbodies_.push_back(Ref<Rigidbody>(&rb));
    structureDirty_ = true;
}

void WorldImpl::unregisterRigidbody(Rigidbody& rb) {
    if (!rb.presence_)
        return;
    rb.presence_ = 0;
    livesKnown_ = false;
    eraseRef(rigidbodies_, &rb);
    structureDirty_ = true;
}

// Walks from the collider's own object towards the root. A Rigidbody that is disabled or
// unregistered is passed over, so the collider then belongs to the next live one above, or to
// none.
Rigidbody* WorldImpl::findOwner(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && live(rb))
                return rb;
    return nullptr;
}

// --- the step ------------------------------------------------------------------------

void WorldImpl::step(float dt) {
    worldUsed_ = true;
    if (unregistered_) {
        unregistered_ = false;
        takeInLive();
    }
    if (leftOut_) {
        leftOut_ = false;
    unregistered_ = false;
        structureDirty_ = true;
    }
    sync();
    // While this is set flush does nothing, so a hook that casts a ray cannot regroup the bodies
    // being walked here.
    busy_ = true;
    forKind(BodyKind::Rigid, [&](std::size_t i) {
        Body& b = *bodies_[i];
        // Needed because forKind visits bodies of every kind when its lists are out of date, and a
        // hook may have marked a body dead.
        if (b.kind != BodyKind::Rigid || b.dead)
            return;
        if (Rigidbody* rb = b.rigidbody.get(); live(rb))
            rb->runPreStepHooks(dt);
        // Taken after the hooks, so a body that a hook wakes or moves counts as active and its
        // sweep starts from the new place.
        b.wasActive = b.rigid()->isActive();
        b.stepStart = b.rigid()->getWorldTransform();
    });
    // Exactly one internal step of our own fixed length: no interpolation, no catching up.
    world_->stepSimulation(dt, 0);
    busy_ = false;
    writeBack();
    refreshTriggers();
    ++steps_;
    triggers_.deliver(engine_);
}

void WorldImpl::writeBack() {
    forKind(BodyKind::Rigid, [&](std::size_t i) {
        Body& b = *bodies_[i];
        btRigidBody* body = b.rigid();
        if (!body || b.dead || !b.inWorld || body->isStaticOrKinematicObject())
            return;
        // Asleep both before and after the step means the pose did not change. A body that fell
        // asleep during this step still gets its last pose written.
        if (!b.wasActive && !body->isActive())
            return;
        Rigidbody* rb = b.rigidbody.get();
        if (!rb)
            return;
        // Has to come before the pose is read, since it may pull the body back.
        if (b.ccdThreshold > 0.0f)
            clampFastMotion(b);
        const btTransform& t = body->getWorldTransform();
        glm::quat q = toGlm(t.getRotation());
        Transform& tr = rb->transform();
        // Bullet's origin is the centre of mass, so the rotated offset is taken off to get the
        // object's origin. With an offset of (0, -0.5, 0), no rotation and a Bullet origin at y =
        // 1, the object lands at y = 1.5.
        tr.setPosition(toGlm(t.getOrigin()) - q * rb->centerOfMass);
        tr.setRotation(q);
        // Taken after both writes, so the stored key already includes them and our own write-back
        // does not look like a Transform moved by hand.
        b.poseKey = chainKey(tr, nullptr).full;
        // Bullet refreshes bounds only at the next step; triggers look at them now.
        world_->updateSingleAabb(body);
    });
}

namespace {

// What a fast body's swept ball may stop at: solid things other than itself.
struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
    SolidSweep(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self_(self) {}
    // Replaces Bullet's group and mask test altogether; only the checks here decide.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || !o->hasContactResponse())
            return false;
        Body* b = bodyOf(o);
        return !(b && b->kind == BodyKind::Trigger);
    }
    const btCollisionObject* self_;
};

} // namespace

// Stops a fast body where its swept ball first meets something it moves into, as Bullet does
// for convex shapes; the contact there is solved in the next step.
void WorldImpl::clampFastMotion(Body& b) {
    btRigidBody* body = b.rigid();
    btVector3 from = b.stepStart.getOrigin();
    btVector3 to = body->getWorldTransform().getOrigin();
    btVector3 motion = to - from;
    // Compares squares to spare a root: with a threshold of 0.5, a move of 0.4 gives 0.16 against
    // 0.25 and is left as it is.
    if (motion.length2() <= b.ccdThreshold * b.ccdThreshold)
        return;
    btSphereShape ball(b.ccdRadius);
    SolidSweep sweep(from, to, body);
    world_->convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), sweep,
                            world_->getDispatchInfo().m_allowedCcdPenetration);
    if (!sweep.hasHit() || sweep.m_closestHitFraction >= 1.0f)
        return;
    if (motion.dot(sweep.m_hitNormalWorld) >= 0.0f)
        return; // leaving, not hitting
    btTransform clamped = body->getWorldTransform();
    // Only the position is cut back; rotation and velocity stay as Bullet left them. A move from x
    // = 0 to x = 10 with a hit fraction of 0.3 ends at x = 3.
    clamped.setOrigin(from + motion * sweep.m_closestHitFraction);
    body->setWorldTransform(clamped);
    body->setInterpolationWorldTransform(clamped);
}

void WorldImpl::refreshTriggers() {
    triggers_.beginStep();
    forKind(BodyKind::Trigger, [&](std::size_t i) {
        Body& b = *bodies_[i];
        if (b.kind != BodyKind::Trigger || b.dead)
            return;
        // A trigger that is not settled is synced first, because one that rides on a body may have
        // moved with the write-back just before.
        if (settled(b) || syncColliderBody(b))
            triggers_.collect(*world_, b);
    });
}

// --- queries and kits ----------------------------------------------------------------

namespace {

struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
    FilteredRay(const btVector3& from, const btVector3& to, const RaycastFilter& f,
                const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), filter(f), ignore(skip) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == ignore)
            return false;
        Body* b = bodyOf(o);
        if (b && b->kind == BodyKind::Trigger)
            return filter.hitTriggers;
        // A static body can outlast its collider until the next sync, for instance when a ray is
        // cast inside a step; such a leftover must not be hit.
        if (b && b->kind == BodyKind::Static && !b->colliders.empty() &&
            !WorldImpl::live(b->colliders[0].get()))
            return false;
        if (!o->hasContactResponse())
            return filter.hitNoContactResponse;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in the triangle field. Results arrive
        // only when they are at least as near as the last, so the value left at the end belongs to
        // the reported hit.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    const RaycastFilter& filter;
    const btCollisionObject* ignore;
    int childIndex = -1;
};

} // namespace

bool WorldImpl::raycast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                        const RaycastFilter& filter, const btCollisionObject** object) {
    worldUsed_ = true;
    flush();
    const btCollisionObject* skip = nullptr;
    // Read after the flush, which may build or drop bodies. An ignored Rigidbody without a body
    // leaves nothing to skip.
    if (filter.ignore && filter.ignore->body_)
        skip = filter.ignore->body_->object.get();
    FilteredRay ray(toBt(from), toBt(to), filter, skip);
    world_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit())
        return false;
    if (object)
        *object = ray.m_collisionObject;
    // Reached only on a hit: after a miss, the caller's hit and object are untouched.
    hit = RaycastHit{};
    hit.point = toGlm(ray.m_hitPointWorld);
    glm::vec3 n = toGlm(ray.m_hitNormalWorld);
    float len = glm::length(n);
    hit.normal = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    hit.fraction = ray.m_closestHitFraction;
    // A fraction of 0.25 on a 10 m segment gives 2.5 m.
    hit.distance = glm::length(to - from) * hit.fraction;
    if (Body* b = bodyOf(ray.m_collisionObject)) {
        // Only a rigid body's compound has children to tell apart, so the other kinds pass -1.
        hit.collider =
            Ref<Collider>(b->colliderAt(b->kind == BodyKind::Rigid ? ray.childIndex : -1));
        hit.rigidbody = b->rigidbody;
    }
    return true;
}

void WorldImpl::attachAction(Rigidbody& rb, std::shared_ptr<btActionInterface> action) {
    Body* b = rb.body();
    if (!b || !action) {
        engine_.log().warning("physics: no body to attach a vehicle to on '" +
                              rb.gameObject().path() + "'");
        return;
    }
    if (!makeRoom(b->actions)) {
        reportShortage(rb);
        return;
    }
    // Bullet keeps just a raw pointer to the action, and this shared one keeps it alive for as
    // long as the body lists it.
    b->actions.push_back(action);
    worldUsed_ = true;
    world_->addAction(action.get());
}

void WorldImpl::detachAction(Rigidbody& rb, btActionInterface* action) {
    // Reads the stored pointer instead of calling body(), which could build a body merely to
    // detach from it.
    Body* b = rb.body_;
    if (!b)
        return;
    auto it = std::find_if(
        b->actions.begin(), b->actions.end(),
        [action](const std::shared_ptr<btActionInterface>& a) { return a.get() == action; });
    if (it == b->actions.end())
        return;
    // Must precede the erase, which may release the last reference to the action.
    world_->removeAction(action);
    b->actions.erase(it);
}

} // namespace eng::physics::detail
