// The wheels and the camera cast their rays through exactRaycast rather than Bullet's own ray
// test. These tests hold it to its promises: exact on the wide ground the levels stand on
// (where Bullet's own test is not), and blind to what a tyre cannot stand on.
#include "kits/car/ExactRaycast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kits_test {
namespace {

// A collision world without dynamics: only what the rays see.
struct RayWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    ~RayWorld() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    // A static object, unless flags say otherwise.
    btCollisionObject* add(btCollisionShape* shape, const btTransform& at,
                           int flags = btCollisionObject::CF_STATIC_OBJECT) {
        shapes.emplace_back(shape);
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(at);
        o->setCollisionFlags(flags);
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
        world.updateAabbs();
        return objects.back().get();
    }
    btCollisionObject* add(btCollisionShape* shape, const btVector3& at,
                           int flags = btCollisionObject::CF_STATIC_OBJECT) {
        return add(shape, btTransform(btQuaternion::getIdentity(), at), flags);
    }
    // A ground slab whose top face is at y = 0.
    btCollisionObject* ground(btScalar halfWidth) {
        return add(new btBoxShape(btVector3(halfWidth, 0.5, halfWidth)), btVector3(0, -0.5, 0));
    }
};

// Where a ray straight down hits, as a height; NAN for a miss.
using DownCast = std::function<btScalar(btCollisionWorld&, const btVector3&, const btVector3&)>;

btScalar bulletsOwnRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to) {
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    world.rayTest(from, to, ray);
    return ray.hasHit() ? ray.m_hitPointWorld.y() : NAN;
}

btScalar ours(btCollisionWorld& world, const btVector3& from, const btVector3& to) {
    kits::ExactHit hit;
    if (!kits::exactRaycast(world, from, to, nullptr, false, hit))
        return NAN;
    return from.lerp(to, hit.fraction).y();
}

// Wheel-length rays down onto a grid over a ground slab two kilometres wide, as the airport's;
// how many land more than a millimetre off its top face, or miss it.
int raysOffTheGround(const DownCast& cast) {
    RayWorld w;
    const btScalar half = 1000;
    w.ground(half);
    int off = 0;
    for (btScalar x = -0.9 * half; x <= 0.9 * half; x += 0.1 * half)
        for (btScalar z = -0.9 * half; z <= 0.9 * half; z += 0.1 * half) {
            btScalar y = cast(w.world, btVector3(x, 0.6, z), btVector3(x, -0.6, z));
            off += std::isnan(y) || std::fabs(y) > 1e-3 ? 1 : 0;
        }
    return off;
}

TEST(ExactRaycast, RaysLandOnTheTopOfAWideGroundWhereBulletsOwnRayTestDoesNot) {
    EXPECT_EQ(raysOffTheGround(ours), 0);
    // Why the kits have a ray test of their own: on this ground Bullet's misses or is
    // centimetres out. Should a Bullet update fix it, this says so.
    EXPECT_GT(raysOffTheGround(bulletsOwnRayTest), 0)
        << "Bullet's own ray test is exact on wide ground now";
}

TEST(ExactRaycast, SeesOnlyWhatATyreCanStandOnAndHitsItExactly) {
    RayWorld w;
    btCollisionObject* ground = w.ground(50);
    // A loose crate (it moves: not static), a trigger, a box turned 45 degrees about x inside
    // a compound, and a ball, each standing on the ground in a row along x.
    btCollisionObject* crate =
        w.add(new btBoxShape(btVector3(0.5, 0.5, 0.5)), btVector3(0, 0.5, 0), 0);
    w.add(new btBoxShape(btVector3(0.5, 0.5, 0.5)), btVector3(5, 0.5, 0),
          btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    auto* turned = new btBoxShape(btVector3(0.5, 0.5, 0.5));
    w.shapes.emplace_back(turned); // a compound does not own its children
    auto* compound = new btCompoundShape();
    compound->addChildShape(
        btTransform(btQuaternion(btVector3(1, 0, 0), SIMD_PI / 4), btVector3(0, 1.5, 0)), turned);
    btCollisionObject* ramp = w.add(compound, btVector3(10, 0, 0));
    btCollisionObject* ball = w.add(new btSphereShape(0.5), btVector3(15, 0.5, 0));

    const btScalar r = std::sqrt(btScalar(0.5));
    struct Case {
        const char* what;
        btVector3 from, to;
        const btCollisionObject* skip;
        bool staticOnly;
        const btCollisionObject* object; // what it hits; nullptr for nothing
        btScalar y;                      // the height of the hit
        btVector3 normal;
    };
    const Case cases[] = {
        {"the crate's top", {0, 3, 0}, {0, -1, 0}, nullptr, false, crate, 1, {0, 1, 0}},
        {"the crate's side, from beside it",
         {-2, 0.5, 0},
         {2, 0.5, 0},
         nullptr,
         false,
         crate,
         0.5,
         {-1, 0, 0}},
        {"through the skipped crate", {0, 3, 0}, {0, -1, 0}, crate, false, ground, 0, {0, 1, 0}},
        {"past the moving crate, static only",
         {0, 3, 0},
         {0, -1, 0},
         nullptr,
         true,
         ground,
         0,
         {0, 1, 0}},
        {"out of the crate's inside",
         {0, 0.5, 0},
         {0, -1, 0},
         nullptr,
         false,
         ground,
         0,
         {0, 1, 0}},
        {"through the trigger", {5, 3, 0}, {5, -1, 0}, nullptr, false, ground, 0, {0, 1, 0}},
        {"the turned box inside the compound",
         {10, 3, 0.2},
         {10, -1, 0.2},
         nullptr,
         false,
         ramp,
         1.5 + r - 0.2,
         {0, r, r}},
        {"the ball", {15, 3, 0}, {15, -1, 0}, nullptr, false, ball, 1, {0, 1, 0}},
        {"off the ground's edge", {60, 3, 0}, {60, -1, 0}, nullptr, false, nullptr, 0, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kits::ExactHit hit;
        bool hitSomething = kits::exactRaycast(w.world, c.from, c.to, c.skip, c.staticOnly, hit);
        ASSERT_EQ(hitSomething, c.object != nullptr);
        if (!c.object)
            continue;
        EXPECT_EQ(hit.object, c.object);
        btVector3 at = c.from.lerp(c.to, hit.fraction);
        EXPECT_NEAR(at.y(), c.y, 1e-4);
        EXPECT_NEAR(hit.normal.distance(c.normal), 0, 1e-3)
            << hit.normal.x() << " " << hit.normal.y() << " " << hit.normal.z();
    }
}

} // namespace
} // namespace kits_test
