#include "kits/car/RaycastChassis.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsWorld.h"

#include "kits/car/ExactRaycast.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace kits {

using eng::physics::toBt;
using eng::physics::toGlm;

namespace {

// Wheel rays see only what a tyre can stand on: not the vehicle itself, not triggers or
// other objects that collide with nothing; and they see it exactly (see ExactRaycast.h).
class WheelCaster : public btVehicleRaycaster {
  public:
    WheelCaster(btCollisionWorld& world, const btCollisionObject* self)
        : world_(world), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        ExactHit hit;
        if (!exactRaycast(world_, from, to, self_, false, hit))
            return nullptr;
        result.m_hitPointInWorld = from.lerp(to, hit.fraction);
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return const_cast<btCollisionObject*>(hit.object);
    }

  private:
    btCollisionWorld& world_;
    const btCollisionObject* self_;
};

// The ray caster has to exist before Bullet's vehicle is built on it.
struct CasterHolder {
    CasterHolder(btCollisionWorld& world, const btCollisionObject* self) : caster(world, self) {}
    WheelCaster caster;
};
} // namespace

class RaycastChassis::Vehicle : private CasterHolder, public btRaycastVehicle {
  public:
    Vehicle(eng::PhysicsWorld& world, btRigidBody* chassis)
        : CasterHolder(eng::physics::bulletWorld(world), chassis),
          btRaycastVehicle(btVehicleTuning(), chassis, &caster) {
        // Our world is Y-up with +z forward; Bullet's vehicle assumes otherwise by default.
        setCoordinateSystem(0, 1, 2);
    }
};

RaycastChassis::RaycastChassis() = default;

RaycastChassis::~RaycastChassis() {
    detach();
}

void RaycastChassis::attach(eng::Rigidbody& body, eng::Component& owner, Mounts mounts, Step step) {
    detach();
    hookBody_ = &body;
    hook_ = body.addPreStepHook(
        owner, [this, mounts = std::move(mounts), step = std::move(step)](float dt) {
            eng::Rigidbody* rb = hookBody_.get();
            if (!rb)
                return;
            bool wheels = bound();
            if (!wheels) {
                const std::vector<WheelMount> made = mounts(*rb);
                wheels = !made.empty() && bind(*rb, made);
            }
            step(*rb, dt, wheels);
        });
}

void RaycastChassis::detach() {
    if (eng::Rigidbody* rb = hookBody_.get())
        rb->removePreStepHook(hook_);
    hookBody_ = nullptr;
    hook_ = 0;
    release();
}

bool RaycastChassis::bound() const {
    // The world shares the vehicle while the body it runs on lives; once the world has let
    // go, the body may be gone and the vehicle must not be used on it again.
    return vehicle_ && vehicle_.use_count() > 1;
}

bool RaycastChassis::bind(eng::Rigidbody& rb, const std::vector<WheelMount>& wheels) {
    if (bound() && owner_.get() == &rb)
        return true;
    release();
    auto* world = rb.engine().service<eng::PhysicsWorld>();
    btRigidBody* body = world ? eng::physics::bulletBody(rb) : nullptr;
    if (!body || body->isStaticOrKinematicObject())
        return false;

    auto vehicle = std::make_shared<Vehicle>(*world, body);
    btRaycastVehicle::btVehicleTuning tuning;
    const glm::vec3 com = rb.centerOfMass;
    for (const WheelMount& w : wheels) {
        tuning.m_suspensionStiffness = w.stiffness;
        tuning.m_suspensionCompression = w.damping;
        tuning.m_suspensionDamping = w.relaxation;
        tuning.m_maxSuspensionTravelCm = w.travel * 100.0f;
        tuning.m_frictionSlip = w.frictionSlip;
        tuning.m_maxSuspensionForce = w.maxForce;
        btWheelInfo& info =
            vehicle->addWheel(toBt(w.attach - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                              w.restLength, w.radius, tuning, w.front);
        info.m_rollInfluence = w.rollInfluence;
    }
    vehicle->resetSuspension();
    // A vehicle that falls asleep ignores its engine; ours are few and always awake.
    body->forceActivationState(DISABLE_DEACTIVATION);
    eng::physics::attachAction(rb, vehicle);
    vehicle_ = std::move(vehicle);
    owner_ = &rb;
    return bound();
}

void RaycastChassis::release() {
    if (!vehicle_)
        return;
    if (eng::Rigidbody* rb = owner_.get(); rb && bound())
        eng::physics::detachAction(*rb, vehicle_.get());
    vehicle_.reset();
    owner_ = nullptr;
}

int RaycastChassis::wheelCount() const {
    return vehicle_ ? vehicle_->getNumWheels() : 0;
}

bool RaycastChassis::valid(int wheel) const {
    return vehicle_ && wheel >= 0 && wheel < vehicle_->getNumWheels();
}

void RaycastChassis::setSteering(int wheel, float radians) {
    // Bullet turns the wheel about up: with +z forward a positive angle turns it right.
    if (valid(wheel))
        vehicle_->setSteeringValue(radians, wheel);
}

void RaycastChassis::setEngineForce(int wheel, float newtons) {
    if (valid(wheel))
        vehicle_->applyEngineForce(newtons, wheel);
}

void RaycastChassis::setBrake(int wheel, float impulse) {
    if (valid(wheel))
        vehicle_->setBrake(impulse, wheel);
}

void RaycastChassis::setFrictionSlip(int wheel, float slip) {
    if (valid(wheel))
        vehicle_->getWheelInfo(wheel).m_frictionSlip = slip;
}

bool RaycastChassis::inContact(int wheel) const {
    return valid(wheel) && bound() && vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

int RaycastChassis::wheelsInContact() const {
    int n = 0;
    for (int i = 0; i < wheelCount(); ++i)
        n += inContact(i) ? 1 : 0;
    return n;
}

float RaycastChassis::suspensionLength(int wheel) const {
    if (!valid(wheel))
        return 0.0f;
    const btWheelInfo& info = vehicle_->getWheelInfo(wheel);
    return info.m_raycastInfo.m_isInContact ? info.m_raycastInfo.m_suspensionLength
                                            : info.getSuspensionRestLength();
}

float RaycastChassis::hubRise(int wheel, float modelledLength) const {
    return bound() ? modelledLength - suspensionLength(wheel) : 0.0f;
}

glm::vec3 RaycastChassis::contactNormal(int wheel) const {
    if (!inContact(wheel))
        return {0.0f, 1.0f, 0.0f};
    return toGlm(vehicle_->getWheelInfo(wheel).m_raycastInfo.m_contactNormalWS);
}

glm::vec3 RaycastChassis::groundNormal() const {
    glm::vec3 sum(0.0f);
    for (int i = 0; i < wheelCount(); ++i)
        if (inContact(i))
            sum += contactNormal(i);
    float len = glm::length(sum);
    return len > 1e-4f ? sum / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

} // namespace kits
