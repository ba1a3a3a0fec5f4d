// BulletAccess: the vehicle kits' door into Bullet, and theirs only (game code stays on the
// GLM API of Rigidbody and PhysicsWorld). What it promises:
// - bulletWorld() is the one dynamics world of the engine until the scene unloads (then a
//   fresh one replaces it); it is Y-up.
// - bulletBody() is the btRigidBody of an enabled, simulated Rigidbody; the pointer stays the
//   same while the Rigidbody stays enabled (a change of colliders, mass or isKinematic rebuilds
//   the body in place). It dies when the Rigidbody is disabled or destroyed, or the scene
//   unloads: fetch it again in onEnable, never keep it across a disable.
// - attachAction() adds a btActionInterface (a raycast vehicle) to the world tied to the
//   body: the world removes it before the body goes, so it never runs on a dead chassis.
//   The world shares ownership; detach it yourself in onDisable.
// - Objects the world made carry kBodyMark as user index and their own user pointer: do not
//   change either. colliderOf()/rigidbodyOf() map a Bullet object (and compound child) back.
// - Do not add, remove or reshape the world's own objects; add your own if you must, and
//   remove them before the scene unloads.
#pragma once

#include "engine/physics/BulletConvert.h"

#include <btBulletDynamicsCommon.h>
#include <memory>

namespace eng {
class Collider;
class PhysicsWorld;
class Rigidbody;
} // namespace eng

namespace eng::physics {

btDiscreteDynamicsWorld& bulletWorld(PhysicsWorld& world);
btRigidBody* bulletBody(Rigidbody& rb);
void attachAction(Rigidbody& rb, std::shared_ptr<btActionInterface> action);
void detachAction(Rigidbody& rb, btActionInterface* action);
// childIndex: the compound child a ray or contact reports (-1 for a plain shape).
Collider* colliderOf(const btCollisionObject* object, int childIndex = -1);
Rigidbody* rigidbodyOf(const btCollisionObject* object);

} // namespace eng::physics
