/*
 * Works in two stages: scaledDims folds the object's scale into final sizes in metres, and
 * makeShape builds a Bullet shape from those numbers alone. The scale therefore has to be applied
 * before makeShape, which knows nothing of the Transform. colliderPose separately gives where that
 * shape stands.
 */
#include "engine/physics/ShapeBuilder.h"

#include "engine/core/Transform.h"
#include "engine/physics/CheckedAllocation.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>

namespace eng::physics::detail {

namespace {
// Bullet cannot build a shape of zero size; a degenerate collider becomes a speck.
constexpr float kMinimumSize = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
} // namespace

glm::vec3 scaledDims(const ColliderGeometry& g, const glm::vec3& lossyScale) {
    glm::vec3 s = glm::abs(lossyScale);
    switch (g.shape) {
    case ColliderShape::Box:
        return glm::max(glm::abs(g.dims) * s, glm::vec3(kMinimumSize));
    case ColliderShape::Sphere:
        return glm::vec3(std::max(std::abs(g.dims.x) * std::max({s.x, s.y, s.z}), kMinimumSize), 0,
                         0);
    case ColliderShape::Capsule: {
        // The radius follows the wider of x and z, the height follows y, and the caps come off the
        // height. Radius 0.5 and height 2 at scale (1, 2, 3) give r = 1.5, h = 4 and a cylinder of
        // 1; a height below 2r leaves a plain ball.
        float r = std::max(std::abs(g.dims.x) * std::max(s.x, s.z), kMinimumSize);
        float h = std::abs(g.dims.y) * s.y;
        return glm::vec3(r, std::max(h - 2.0f * r, 0.0f), 0);
    }
    }
    return glm::vec3(kMinimumSize);
}

std::unique_ptr<btCollisionShape> makeShape(ColliderShape shape, const glm::vec3& dims) {
    switch (shape) {
    case ColliderShape::Box: {
        glm::vec3 half = dims * 0.5f;
        auto box = tryMake<btBoxShape>(btVector3(half.x, half.y, half.z));
        if (!box)
            return nullptr;
        // The margin lives inside the box's extents; keep it well inside the thinnest side.
        float minHalf = std::min({half.x, half.y, half.z});
        // A slab 5 mm thick has minHalf 0.0025 and gets a margin of 0.000625; a 2 m cube keeps the
        // default 0.04.
        box->setMargin(std::min(kDefaultMargin, minHalf * 0.25f));
        return box;
    }
    case ColliderShape::Sphere:
        return tryMake<btSphereShape>(dims.x);
    case ColliderShape::Capsule:
        return tryMake<btCapsuleShape>(dims.x, dims.y);
    }
    return tryMake<btSphereShape>(kMinimumSize);
}

Pose colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    Pose p;
    p.rotation = t.rotation();
    p.position = c.center() == glm::vec3(0.0f) ? t.position() : t.transformPoint(c.center());
    return p;
}

} // namespace eng::physics::detail
