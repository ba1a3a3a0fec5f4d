// What the path movers share: walking a distance along a polyline, facing along it, and
// putting the object there (through its kinematic Rigidbody when it has one, so that what it
// carries and what it pushes see a moving body, else by its Transform).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace eng {
class GameObject;
}

namespace eng::physics::detail {

// Rotation whose forward (+Z) points along dir, yawing about Y then pitching; a vertical or
// zero dir keeps the yaw of fallback.
glm::quat facing(const glm::vec3& dir, const glm::quat& fallback);

// Moves the object to a pose: movePosition/moveRotation on an enabled kinematic Rigidbody
// (applied in this step's physics update), the Transform otherwise.
void placeObject(GameObject& object, const glm::vec3& position, const glm::quat& rotation);

} // namespace eng::physics::detail
