// ShapeBuilder: turns a collider's geometry and its object's scale into a Bullet shape, and
// its Transform into the pose of that shape. A thin box (a 5 mm base slab scaled up to a
// parking bay) keeps its exact size: the collision margin is shrunk to fit inside it.
#pragma once

#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace eng::physics::detail {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Box: full size; sphere: (radius, 0, 0); capsule: (radius, cylinder length, 0); in metres.
glm::vec3 scaledDims(const ColliderGeometry& g, const glm::vec3& lossyScale);
// Null when there is no memory for it.
std::unique_ptr<btCollisionShape> makeShape(ColliderShape shape, const glm::vec3& dims);
// Where the collider's shape sits in the world: its object's pose, moved to "center".
Pose colliderPose(const Collider& c);

} // namespace eng::physics::detail
