/*
 * Shortens the line from a point on the vehicle to the wanted camera place when a ray along it
 * meets something.
 */
#include "kits/car/CameraClearance.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/car/ExactRaycast.h"

#include <algorithm>

namespace kits {

namespace {
constexpr float kWallMargin = 0.3f;
constexpr float kClosest = 0.5f;
} // namespace

glm::vec3 clearOfWalls(eng::Engine& engine, const glm::vec3& from, const glm::vec3& wanted) {
    auto* world = engine.service<eng::PhysicsWorld>();
    if (!world)
        return wanted;
    world->flush();
    ExactHit hit;
    if (!exactRaycast(eng::physics::bulletWorld(*world), eng::physics::toBt(from),
                      eng::physics::toBt(wanted), nullptr, true, hit))
        return wanted;
    glm::vec3 dir = wanted - from;
    float len = glm::length(dir);
    if (len < 1e-3f)
        return wanted;
    // A hit halfway along 6 m puts the camera at 3 - 0.3 = 2.7 m; a hit at 0.6 m would give 0.3 m,
    // which is raised to kClosest, 0.5 m.
    return from + dir / len * std::max(hit.fraction * len - kWallMargin, kClosest);
}

} // namespace kits
