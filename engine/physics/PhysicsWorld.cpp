/*
 * Connects the engine's step and scene callbacks to the implementation that holds Bullet.
 * install() sets the world up once per engine; fixedStep() then advances it, and sceneUnloading()
 * clears it while the same service stays installed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldImpl.h"

namespace eng {

PhysicsWorld::PhysicsWorld(Engine& engine)
    : impl_(std::make_unique<physics::detail::WorldImpl>(engine)) {}

// Defaulted here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::install(Engine& engine) {
    if (auto* existing = engine.service<PhysicsWorld>())
        return *existing;
    // Re-registering would free type records live components point at: only when missing.
    if (!engine.registry().find("Rigidbody"))
        registerPhysicsTypes(engine.registry());
    auto world = std::make_shared<PhysicsWorld>(engine);
    // The local pointer ends with this function, so the raw system pointer and the returned
    // reference both rely on the service entry to keep the world alive.
    engine.addService(world);
    engine.addSystem(world.get());
    // Whatever went live before the world existed joins it now, in creation order.
    world->impl().takeInLive();
    return *world;
}

void PhysicsWorld::fixedStep(Engine&, float dt) {
    impl_->step(dt);
}

void PhysicsWorld::sceneUnloading(Engine&) {
    impl_->clear();
}

bool PhysicsWorld::raycast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                           const RaycastFilter& filter) {
    return impl_->raycast(from, to, hit, filter);
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity();
}
void PhysicsWorld::setGravity(const glm::vec3& g) {
    impl_->setGravity(g);
}
void PhysicsWorld::flush() {
    impl_->flush();
}
long long PhysicsWorld::stepCount() const {
    return impl_->steps();
}

int PhysicsWorld::bodyCount() const {
    return impl_->world().getNumCollisionObjects();
}

int PhysicsWorld::lastTriggerPairTests() const {
    return impl_->triggerPairTests();
}

} // namespace eng
