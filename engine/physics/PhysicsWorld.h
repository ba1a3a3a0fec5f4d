// PhysicsWorld: the engine's physics service and System, on Bullet. Y is up, gravity -9.81.
// Each fixed step (after every fixedUpdate) it
//   1. brings Bullet up to date: bodies made, rebuilt or dropped as components come and go,
//      kinematic bodies, static colliders and triggers moved, rescaled or resized to follow
//      their Transforms (a trigger moved or rescaled every frame follows before the step);
//   2. runs the Rigidbodies' pre-step hooks (vehicle kits);
//   3. advances Bullet by exactly one internal step of dt;
//   4. writes the poses of awake dynamic bodies back into their Transforms;
//   5. sends trigger events (see TriggerTracker.h for who hears what).
// Same inputs give bit-identical results: one world per engine, created afresh when a scene
// unloads, bodies added in the order their components were made, one thread.
//
// Boot: PhysicsWorld::install(engine) registers the physics component types if needed and
// takes in the physics components already live; without an installed world they are inert.
#pragma once

#include "engine/core/System.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <memory>

namespace eng {

class Engine;

namespace physics::detail {
class WorldImpl;
}

class PhysicsWorld final : public System {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Adds the world to the engine as a service and a system; returns the one already there.
    static PhysicsWorld& install(Engine& engine);

    void fixedStep(Engine& engine, float dt) override;
    void sceneUnloading(Engine& engine) override;

    // The closest hit on the segment from..to. Outside a physics step the world is first
    // brought up to date with the components.
    bool raycast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                 const RaycastFilter& filter = {});

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);
    // Brings Bullet up to date with the components now instead of at the next step.
    void flush();
    long long stepCount() const;
    // How many bodies Bullet holds (compounds count once), and narrow-phase trigger tests of
    // the last step: for benchmarks and tests.
    int bodyCount() const;
    int lastTriggerPairTests() const;

    physics::detail::WorldImpl& impl() { return *impl_; }

  private:
    std::unique_ptr<physics::detail::WorldImpl> impl_;
};

} // namespace eng
