/*
 * Connects the component's fields and calls to its Bullet body. Registration happens on enable and
 * disable, while the Bullet body may be built later, so accessors go through body(), which flushes
 * the world if the body is still pending. Readers fall back to zero or to the Transform when there
 * is no body; calls that push, set velocity, sleep or wake do nothing unless the body is dynamic.
 * Move requests and pre-step hooks are only stored here, and hooks run when runPreStepHooks is
 * called.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

#include <algorithm>

namespace eng {

using physics::toBt;
using physics::toGlm;

void Rigidbody::describe(Describe<Rigidbody>& d) {
    // The lower bound on mass stays above zero because Bullet takes a mass of zero to mean an
    // immovable body.
    d.field("mass", &Rigidbody::mass, Range{1e-4, 1e9})
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("drag", &Rigidbody::drag, Range{0.0, 1e6})
        .field("angularDrag", &Rigidbody::angularDrag, Range{0.0, 1e6})
        .field("centerOfMass", &Rigidbody::centerOfMass)
        .field("continuous", &Rigidbody::continuous);
}

// Without a world this does nothing; PhysicsWorld::install picks up components that were enabled
// before it ran.
void Rigidbody::onEnable() {
    if (auto* w = engine().service<PhysicsWorld>())
        w->impl().registerRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (auto* w = engine().service<PhysicsWorld>())
        w->impl().unregisterRigidbody(*this);
}

// A nonzero presence_ with no body_ means registered but not yet built, so a flush is forced to
// build it. The result can still be null, and callers must check. Although const, this can bring
// the whole world up to date.
physics::detail::Body* Rigidbody::body() const {
    if (!body_ && presence_) {
        if (auto* w = engine().service<PhysicsWorld>())
            w->impl().flush();
    }
    return body_;
}

namespace {
// Gives null for a missing, static or kinematic body, so callers need one test before they push or
// wake it.
btRigidBody* dynamicBody(physics::detail::Body* b) {
    btRigidBody* r = b ? b->rigid() : nullptr;
    return r && !r->isStaticOrKinematicObject() ? r : nullptr;
}
} // namespace

// Not a passive query: on a registered component it may build the body in order to answer.
bool Rigidbody::isSimulated() const {
    return body() != nullptr;
}

glm::vec3 Rigidbody::velocity() const {
    auto* b = body();
    return b ? toGlm(b->rigid()->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (btRigidBody* r = dynamicBody(body())) {
        r->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so a new velocity would have no effect until
        // something else woke it.
        r->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    auto* b = body();
    return b ? toGlm(b->rigid()->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (btRigidBody* r = dynamicBody(body())) {
        r->setAngularVelocity(toBt(w));
        r->activate(true);
    }
}

glm::vec3 Rigidbody::velocityAtPoint(const glm::vec3& worldPoint) const {
    auto* b = body();
    if (!b)
        return glm::vec3(0.0f);
    btRigidBody* r = b->rigid();
    // Bullet wants the offset from the centre of mass in world axes and returns v + w x offset.
    // With v = (1,0,0), w = (0,2,0) and an offset of (0,0,3), the spin adds (6,0,0) and the result
    // is (7,0,0).
    return toGlm(r->getVelocityInLocalPoint(toBt(worldPoint) - r->getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::position() const {
    auto* b = body();
    if (!b)
        return transform().position();
    const btTransform& t = b->rigid()->getWorldTransform();
    // Bullet's origin is the centre of mass, so the rotated offset is taken off to get back to the
    // object's origin. With no rotation, centerOfMass (0,-0.5,0) and a Bullet origin at height 1,
    // the object sits at 1.5.
    return toGlm(t.getOrigin()) - toGlm(t.getRotation()) * centerOfMass;
}

glm::quat Rigidbody::rotation() const {
    auto* b = body();
    return b ? toGlm(b->rigid()->getWorldTransform().getRotation()) : transform().rotation();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    auto* b = body();
    // The fallback rotates the offset but does not scale it, in keeping with centerOfMass being in
    // metres.
    if (!b)
        return transform().position() + transform().rotation() * centerOfMass;
    return toGlm(b->rigid()->getCenterOfMassPosition());
}

// Force and Acceleration add to Bullet's force accumulator and act over the next step; Impulse and
// VelocityChange alter the velocity at once. Acceleration and VelocityChange do not depend on
// mass.
void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* r = dynamicBody(body());
    if (!r)
        return;
    btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force:
        r->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides by mass when it integrates, so multiplying first cancels that: for mass
        // 2, an acceleration of 3 becomes a force of 6.
        r->applyCentralForce(f * r->getMass());
        break;
    case ForceMode::Impulse:
        // The velocity changes by impulse over mass: an impulse of 6 on mass 2 adds 3 m/s.
        r->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        r->setLinearVelocity(r->getLinearVelocity() + f);
        break;
    }
    r->activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* r = dynamicBody(body());
    if (!r)
        return;
    btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        r->applyTorque(t);
        break;
    case ForceMode::Acceleration: {
        // An angular acceleration regardless of shape: scale by the inertia about each axis.
        btMatrix3x3 inertia = r->getInvInertiaTensorWorld().inverse();
        // The full world-space tensor is needed because the torque axis need not line up with the
        // body's principal axes; scaling by a single number would tilt the resulting spin.
        r->applyTorque(inertia * t);
        break;
    }
    case ForceMode::Impulse:
        r->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        r->setAngularVelocity(r->getAngularVelocity() + t);
        break;
    }
    r->activate(true);
}

// A force whose line misses the centre of mass also turns the body. The mass-independent modes
// scale by mass only, so the centre's motion is the same for any mass while the spin still depends
// on the inertia.
void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
    btRigidBody* r = dynamicBody(body());
    if (!r)
        return;
    // The arm runs from the centre of mass, not from the object's origin, and stays in world axes.
    btVector3 arm = toBt(worldPoint) - r->getCenterOfMassPosition();
    btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force:
        r->applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        r->applyForce(f * r->getMass(), arm);
        break;
    case ForceMode::Impulse:
        r->applyImpulse(f, arm);
        break;
    case ForceMode::VelocityChange:
        r->applyImpulse(f * r->getMass(), arm);
        break;
    }
    r->activate(true);
}

// Only records the target; position() is unchanged by this call, and a second request before the
// first is used replaces it.
void Rigidbody::movePosition(const glm::vec3& worldPosition) {
    movePosition_ = worldPosition;
    hasMovePosition_ = true;
}

void Rigidbody::moveRotation(const glm::quat& worldRotation) {
    // Keeps the stored value a unit quaternion whatever length the caller passes; glm turns a zero
    // quaternion into the identity.
    moveRotation_ = glm::normalize(worldRotation);
    hasMoveRotation_ = true;
}

void Rigidbody::sleep() {
    if (btRigidBody* r = dynamicBody(body())) {
        // Velocities are cleared first so that the body does not resume its old motion when it is
        // woken.
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
        r->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::wake() {
    if (btRigidBody* r = dynamicBody(body())) {
        r->forceActivationState(ACTIVE_TAG);
        // The forced state alone leaves Bullet's idle timer as it was; activate also resets it, so
        // the body gets a full interval before it may sleep again.
        r->activate(true);
    }
}

bool Rigidbody::isSleeping() const {
    btRigidBody* r = dynamicBody(body());
    return r && r->getActivationState() == ISLAND_SLEEPING;
}

// Ids start at 1 and count up, so 0 can serve a caller as "no hook". A hook added while the hooks
// are running has its first turn in the next step.
int Rigidbody::addPreStepHook(Component& owner, PreStepHook hook) {
    int id = nextHookId_++;
    hooks_.push_back({id, Ref<Component>(&owner), std::make_shared<PreStepHook>(std::move(hook))});
    return id;
}

// Only clears the owner, since erasing here would shift the entries under runPreStepHooks when a
// hook removes another. An unknown id is ignored.
void Rigidbody::removePreStepHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id)
            h.owner = nullptr;
}

void Rigidbody::runPreStepHooks(float dt) {
    // A hook may add or remove hooks: walk by index over what was there when the step began.
    for (std::size_t i = 0, n = hooks_.size(); i < n; ++i) {
        Component* owner = hooks_[i].owner.get();
        // A disabled owner only misses its turn: its entry stays and runs again once the owner is
        // enabled.
        if (!owner || owner->destroyed() || !owner->isActiveAndEnabled())
            continue;
        // This copy keeps the function alive during its own call, even if the hook adds another
        // and the vector reallocates.
        std::shared_ptr<PreStepHook> fn = hooks_[i].fn;
        engine().guarded(*owner, "preStep", [&] { (*fn)(dt); });
    }
    // Entries are erased only after the walk, when no index is in use; this is where removed hooks
    // really go.
    hooks_.erase(
        std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.owner; }),
        hooks_.end());
}

} // namespace eng
