// Body: what the world keeps in Bullet for one Rigidbody (a compound of its colliders), one
// static collider or one trigger. Private to the physics layer. A Body refers to its
// components through Refs only, so a component that dies never leaves a dangling pointer in
// Bullet's objects; Bullet's objects point back at the Body through their user pointer.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng::physics::detail {

enum class BodyKind { Static, Trigger, Rigid };

// A collider inside a trigger, by the registration it was seen with.
struct Inside {
    std::uint64_t presence = 0;
    Ref<Collider> collider;
};

struct Body {
    // What every pass over the bodies reads comes first, so that one cache line holds it.
    BodyKind kind = BodyKind::Static;
    bool inWorld = false;
    bool needsRebuild = false;
    bool wasActive = false; // awake when the step began: its last move must still be written back
    bool dead = false;      // removed from Bullet; the world drops it after the current pass
    bool shapeless = false; // Static/Trigger: out of the world for want of memory for a shape
    std::uint64_t serial = 0; // of the component that owns the body: the order of insertion
    // Static and trigger bodies: their one collider and the target its Ref shares, so that
    // the passes over every body each step reach it in one hop instead of three.
    Collider* sole = nullptr;
    const RefTarget* soleTarget = nullptr;
    std::unique_ptr<btCollisionObject> object; // a btRigidBody for Rigid
    std::unique_ptr<btCollisionShape> shape;   // Rigid: the compound
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    Ref<Rigidbody> rigidbody;             // Rigid: the owner; Trigger: the body it rides on, if any
    std::vector<Ref<Collider>> colliders; // Rigid: the compound's children in order; else one
    std::vector<Collider*> wanted;        // scratch while regrouping
    glm::vec3 shapeDims{-1.0f};           // Static/Trigger: the dims the shape was made with
    std::vector<Inside> inside;           // Trigger: confirmed overlaps of the last step
    std::vector<std::shared_ptr<btActionInterface>> actions; // Rigid: a kit's vehicle
    // Rigid with "continuous": Bullet's own swept test skips compounds, so we sweep a ball of
    // ccdRadius from the step's start when the body moved further than ccdThreshold.
    float ccdThreshold = 0.0f;
    float ccdRadius = 0.0f;
    btTransform stepStart = btTransform::getIdentity();
    std::uint64_t poseKey = 0;
    std::uint64_t propsKey = 0;

    // Static and trigger bodies: what colliders[0] holds, or nullptr once it is gone.
    Collider* soleCollider() const {
        if (!soleTarget)
            return colliders.empty() ? nullptr : colliders[0].get();
        return soleTarget->object == static_cast<const Object*>(sole) ? sole : nullptr;
    }
    btRigidBody* rigid() const {
        return kind == BodyKind::Rigid ? static_cast<btRigidBody*>(object.get()) : nullptr;
    }
    // The collider a compound child index (or -1 for a plain shape) stands for.
    Collider* colliderAt(int childIndex) const {
        std::size_t i = childIndex < 0 ? 0 : static_cast<std::size_t>(childIndex);
        return i < colliders.size() ? colliders[i].get() : nullptr;
    }
};

// Bullet objects the world made carry this user index and their Body as user pointer.
inline constexpr int kBodyMark = 0x50687973;

inline Body* bodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyMark ? static_cast<Body*>(o->getUserPointer()) : nullptr;
}

} // namespace eng::physics::detail
