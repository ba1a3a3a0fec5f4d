// exactRaycast: a ray against the Bullet world that the kits can trust on any size of ground.
// Bullet's own ray test against a box runs an iterative convex cast: on a ground slab a
// kilometre wide it is centimetres out, and on one a few kilometres wide it misses a third of
// the rays outright, which drops a car's wheels through the road. Here Bullet's broadphase
// only picks the candidates; boxes (alone or inside compounds) are hit exactly by a slab test,
// and only other shapes go through Bullet's cast.
// Objects without contact response (triggers, ghosts) are never hit, nor is "skip" (the
// vehicle casting its own rays); with staticOnly, nothing that moves is hit either. A ray that
// starts inside a box does not hit that box.
#pragma once

#include <btBulletCollisionCommon.h>

namespace kits {

struct ExactHit {
    btScalar fraction = 1;     // along from..to
    btVector3 normal{0, 1, 0}; // world, unit, facing the ray
    const btCollisionObject* object = nullptr;
};

bool exactRaycast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const btCollisionObject* skip, bool staticOnly, ExactHit& hit);

} // namespace kits
