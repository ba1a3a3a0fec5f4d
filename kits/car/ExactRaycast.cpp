/*
 * Finds the nearest object a segment hits, as a fraction of the way along it. exactRaycast hands
 * Bullet a Candidates callback, whose needsCollision runs testShape on each object the broadphase
 * offers. testShape walks down through compounds to single shapes, and the closest hit so far
 * gathers in one Best. Bullet's own result path stays unused, so the answer is read from that Best
 * once rayTest returns.
 */
#include "kits/car/ExactRaycast.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

namespace kits {

namespace {

// The segment p..q (local to the box) against a box of half extents h centred on the origin.
bool slab(const btVector3& p, const btVector3& q, const btVector3& h, btScalar& t,
          btVector3& normal) {
    // The box is the overlap of three slabs: tmin is the latest entry, tmax the earliest exit.
    // With y going from 2 to -2 and h.y 0.5, t1 is 0.625 and t2 0.375; the swap makes the entry
    // 0.375 through the +h face, so the normal points up.
    btVector3 d = q - p;
    btScalar tmin = 0, tmax = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this slab would divide by nearly zero. It either misses outright
        // or lies between the faces and sets no limit on this axis.
        if (std::fabs(d[i]) < btScalar(1e-9)) {
            if (p[i] < -h[i] || p[i] > h[i])
                return false;
            continue;
        }
        btScalar inv = btScalar(1) / d[i];
        btScalar t1 = (-h[i] - p[i]) * inv;
        btScalar t2 = (h[i] - p[i]) * inv;
        btScalar s = -1; // entering through the -h face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // The comparison is strict, so a segment that starts exactly on a face gets no entry from
        // that axis.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        if (t2 < tmax)
            tmax = t2;
        if (tmin > tmax)
            return false;
    }
    // Starting inside (no entry face) is no hit, as with Bullet's own rays.
    if (axis < 0)
        return false;
    t = tmin;
    normal = btVector3(0, 0, 0);
    normal[axis] = sign;
    return true;
}

// The starting fraction lies beyond the segment's 0..1, so the first real hit always replaces it;
// a null object means nothing was hit.
struct Best {
    btScalar fraction = 2;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

void testShape(const btCollisionObject* object, const btCollisionShape* shape,
               const btTransform& tr, const btVector3& from, const btVector3& to, Best& best) {
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        auto* box = static_cast<const btBoxShape*>(shape);
        btScalar t;
        btVector3 n;
        // Moving the ends into the box's frame keeps fractions along the segment unchanged, so t
        // compares directly with hits on other objects. Only the normal has to be turned back to
        // world.
        if (slab(tr.invXform(from), tr.invXform(to), box->getHalfExtentsWithMargin(), t, n) &&
            t < best.fraction) {
            best.fraction = t;
            best.normal = tr.getBasis() * n;
            best.object = object;
        }
        return;
    }
    // Children are placed by chaining transforms, but a hit still reports the owning object.
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            testShape(object, compound->getChildShape(i), tr * compound->getChildTransform(i), from,
                      to, best);
        return;
    }
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(object), shape, tr, ray);
    if (ray.hasHit() && ray.m_closestHitFraction < best.fraction) {
        best.fraction = ray.m_closestHitFraction;
        best.normal = ray.m_hitNormalWorld;
        best.object = object;
    }
}

// Bullet hands us every object whose bounds the ray crosses; we answer each ourselves and
// tell Bullet not to bother.
struct Candidates : btCollisionWorld::RayResultCallback {
    Candidates(const btVector3& f, const btVector3& t, const btCollisionObject* s, bool st)
        : from(f), to(t), skip(s), staticOnly(st) {}
    // This replaces Bullet's default test, so collision groups and masks play no part here. It is
    // const in the base class, which is why best is mutable.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == skip || !o->hasContactResponse())
            return false;
        if (staticOnly && !o->isStaticObject())
            return false;
        testShape(o, o->getCollisionShape(), o->getWorldTransform(), from, to, best);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }

    btVector3 from, to;
    const btCollisionObject* skip;
    bool staticOnly;
    mutable Best best;
};

} // namespace

bool exactRaycast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const btCollisionObject* skip, bool staticOnly, ExactHit& hit) {
    Candidates c(from, to, skip, staticOnly);
    world.rayTest(from, to, c);
    // On a miss hit is left untouched, so callers must go by the return value.
    if (!c.best.object || c.best.fraction > 1)
        return false;
    hit.fraction = c.best.fraction;
    btScalar len = c.best.normal.length();
    hit.normal = len > 0 ? c.best.normal / len : btVector3(0, 1, 0);
    hit.object = c.best.object;
    return true;
}

} // namespace kits
