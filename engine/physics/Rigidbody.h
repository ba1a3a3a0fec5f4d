// Rigidbody: makes its object (with the colliders on it and on children without a Rigidbody
// of their own) one simulated body. A dynamic body is moved by the world, which writes its
// pose back into the Transform after every physics step; a kinematic body follows its
// Transform (or movePosition/moveRotation) and pushes dynamic bodies out of its way. Moving
// the Transform of a dynamic body by hand teleports it and keeps its velocity.
//
// Fields are read at every physics step, so a change of mass or isKinematic takes effect at
// the next one. "drag"/"angularDrag" are the usual per-second damping coefficients;
// "centerOfMass" is an offset in metres in the object's rotated (unscaled) frame; "continuous"
// turns on swept collision for fast bodies. Forces added outside a physics step act in the
// next one; pre-step hooks run in every step just before Bullet integrates, for vehicle kits.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace eng {

namespace physics::detail {
struct Body;
class WorldImpl;
class TriggerTracker;
} // namespace physics::detail

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Component {
  public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    glm::vec3 centerOfMass{0.0f};
    bool continuous = false;

    static void describe(Describe<Rigidbody>& d);

    // World-space velocity of the centre of mass (for a kinematic body, what its last move
    // amounted to), angular velocity in radians per second.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    glm::vec3 velocityAtPoint(const glm::vec3& worldPoint) const;
    // The pose as the simulation holds it (the object's origin), and the centre of mass.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 worldCenterOfMass() const;

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // For kinematic bodies: where to be after the next physics step (swept, so what it
    // pushes gets the motion's velocity). On a dynamic body these teleport.
    void movePosition(const glm::vec3& worldPosition);
    void moveRotation(const glm::quat& worldRotation);

    void sleep();
    void wake();
    bool isSleeping() const;
    // Whether the world has built this body (false without a PhysicsWorld, or while inactive).
    bool isSimulated() const;

    // Runs every physics step, before integration, while the owner is active and enabled
    // (an owner that dies drops its hook). A throw is logged against the owner.
    using PreStepHook = std::function<void(float dt)>;
    int addPreStepHook(Component& owner, PreStepHook hook);
    void removePreStepHook(int id);

    void onEnable() override;
    void onDisable() override;

  private:
    friend class physics::detail::WorldImpl;
    friend class physics::detail::TriggerTracker;
    struct Hook {
        int id;
        Ref<Component> owner;
        std::shared_ptr<PreStepHook> fn; // shared: a hook keeps its state while others are added
    };
    physics::detail::Body* body() const; // builds it first if the world allows
    void runPreStepHooks(float dt);

    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t serial_ = 0;
    std::uint64_t presence_ = 0;
    physics::detail::Body* body_ = nullptr;
};

} // namespace eng
