// Frustum: the six planes of a view-projection matrix, for throwing away what a camera (or the
// shadow map) cannot see before any of it reaches the GPU. The test is conservative: a sphere
// that might touch the volume counts as inside.
#pragma once

#include <glm/glm.hpp>

namespace eng {

struct Frustum {
    glm::vec4 planes[6]; // inside where dot(plane.xyz, p) + plane.w >= 0

    static Frustum fromMatrix(const glm::mat4& viewProjection);
    bool intersectsSphere(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius)
                return false;
        return true;
    }
};

} // namespace eng
