// clearOfWalls: where a following camera may stand. Looking from a point on the vehicle
// towards the camera's wanted place, the camera comes in in front of the first piece of static
// geometry in the way (walls, hangars, the ground), so the vehicle stays in view. Bodies that
// move (the vehicle itself among them) and triggers do not count. Without a physics world the
// place stands.
#pragma once

#include <glm/glm.hpp>

namespace eng {
class Engine;
}

namespace kits {

glm::vec3 clearOfWalls(eng::Engine& engine, const glm::vec3& from, const glm::vec3& wanted);

} // namespace kits
