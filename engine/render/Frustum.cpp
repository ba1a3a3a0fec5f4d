#include "engine/render/Frustum.h"

namespace eng {

Frustum Frustum::fromMatrix(const glm::mat4& m) {
    // Rows of the matrix combine into the clip planes -w <= x, y, z <= w.
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i)
        row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    Frustum f;
    f.planes[0] = row[3] + row[0];
    f.planes[1] = row[3] - row[0];
    f.planes[2] = row[3] + row[1];
    f.planes[3] = row[3] - row[1];
    f.planes[4] = row[3] + row[2];
    f.planes[5] = row[3] - row[2];
    for (glm::vec4& p : f.planes) {
        float len = glm::length(glm::vec3(p));
        if (len > 0.0f)
            p /= len;
    }
    return f;
}

} // namespace eng
