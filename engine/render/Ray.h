// Ray: a half-line from a point along a unit direction, as a camera casts through a pixel.
#pragma once

#include <glm/glm.hpp>

namespace eng {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

} // namespace eng
