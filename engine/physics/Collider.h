// Collider: the shape of an object for the physics world. Colliders on an object with a
// Rigidbody, and on its children that have no Rigidbody of their own, make up that body;
// a collider with no enabled Rigidbody on itself or above it is static geometry. A trigger
// collider never pushes anything: its object's components (and those of the Rigidbody it
// rides on) hear onTriggerEnter/Stay/Exit for every collider of a Rigidbody that overlaps it.
// Scale comes from the object's lossyScale; "center" is in the object's own (scaled) frame.
// Everything is picked up by the PhysicsWorld installed in the engine; without one a
// collider is inert.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/physics/ColliderKeyCache.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace eng {

class Rigidbody;

namespace physics::detail {
struct Body;
class WorldImpl;
class TriggerTracker;
} // namespace physics::detail

enum class ColliderShape { Box, Sphere, Capsule };

// The shape a collider asks for in its own units, before scale: a box's size; a sphere's
// radius in x; a capsule's radius in x and total height (along its local Y) in y.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 dims{1.0f};
};

class Collider : public Component {
  public:
    // Written only through these, so that the world hears of every change and need not read
    // the fields of hundreds of colliders that stand still at every sync to find one.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& c) {
        center_ = c;
        fieldsWritten();
    }
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger) {
        isTrigger_ = trigger;
        fieldsWritten();
    }

    virtual ColliderGeometry geometry() const = 0;

    // The enabled Rigidbody this collider belongs to (on its object or the nearest above it),
    // or nullptr for static geometry and free-standing triggers.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

  protected:
    Collider() = default;
    // Our own kinds name their shape, so that the world can read their fields directly: the
    // virtual geometry() costs a stall on its returned value, at every body of every sync.
    explicit Collider(ColliderShape own) : ownShape_(own), shapeKnown_(true) {}

    template <class D> static void describeBase(Describe<D>& d) {
        d.field("center", static_cast<glm::vec3 D::*>(&Collider::center_))
            .field("isTrigger", static_cast<bool D::*>(&Collider::isTrigger_));
    }
    // Every setter of a field the world reads (here and in the kinds) ends with this. Scene
    // loads and copies fill the fields directly, before the collider registers.
    void fieldsWritten();

  private:
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;

    friend class physics::detail::WorldImpl;
    friend class physics::detail::TriggerTracker;
    // Bookkeeping of the world; nothing here is meaningful to game code.
    std::uint64_t serial_ = 0;   // first registration: the order bodies enter the world
    std::uint64_t presence_ = 0; // this registration; 0 while not registered
    physics::detail::Body* body_ = nullptr;
    int childIndex_ = -1;
    std::uint64_t key_ = 0;
    std::uint64_t topo_ = 0;
    physics::detail::ColliderKeyCache keyCache_;
    ColliderShape ownShape_ = ColliderShape::Box;
    bool shapeKnown_ = false;
};

} // namespace eng
