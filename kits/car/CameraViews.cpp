/*
 * Stateless sums behind the camera views: stepping round the cycle of views, and turning points
 * and headings into positions and rotations. Headings lie flat in the xz plane and their angle is
 * atan2(x, z), so 0 points along +z. chasePose expects a heading of unit length, since it
 * multiplies it by the distance.
 */
#include "kits/car/CameraViews.h"

#include <algorithm>
#include <cmath>

namespace kits {

const char* cameraViewName(CameraView view) {
    switch (view) {
    case CameraView::Chase:
        return "chase";
    case CameraView::Hood:
        return "hood";
    case CameraView::Wheel:
        return "wheel";
    case CameraView::Fixed:
        return "fixed";
    case CameraView::Cinematic:
        return "cinematic";
    case CameraView::Top:
        return "top";
    case CameraView::Orbit:
        return "orbit";
    }
    return "chase";
}

int nextOfferedView(int counter, const std::array<bool, kCameraViewCount>& offered) {
    // The % operator keeps the sign in C++, so a counter of -1 gives -1, then 6 after adding the
    // count; the last % brings 7 and above back into range.
    int c = ((counter % kCameraViewCount) + kCameraViewCount) % kCameraViewCount;
    for (int i = 1; i <= kCameraViewCount; ++i) {
        int v = (c + i) % kCameraViewCount;
        if (v == 0 || offered[static_cast<std::size_t>(v)])
            return v;
    }
    return 0;
}

glm::quat lookRotation(const glm::vec3& eye, const glm::vec3& target) {
    glm::vec3 f = target - eye;
    float len = glm::length(f);
    if (len < 1e-5f)
        return glm::quat(1, 0, 0, 0);
    f /= len;
    // Our views look along +z with +x to the right and +y up.
    glm::vec3 up(0, 1, 0);
    // Close to the vertical, cross(up, f) shrinks towards zero and could not be normalized
    // reliably, so +z stands in as up.
    if (std::fabs(glm::dot(f, up)) > 0.999f)
        up = glm::vec3(0, 0, 1);
    glm::vec3 right = glm::normalize(glm::cross(up, f));
    glm::vec3 u = glm::cross(f, right);
    glm::mat3 m(right, u, f);
    return glm::normalize(glm::quat_cast(m));
}

glm::vec3 flatHeading(const glm::vec3& forward, const glm::vec3& fallback) {
    glm::vec3 h(forward.x, 0.0f, forward.z);
    float len = glm::length(h);
    return len > 1e-3f ? h / len : fallback;
}

glm::vec3 blendHeading(const glm::vec3& from, const glm::vec3& to, float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    float a = std::atan2(from.x, from.z);
    float b = std::atan2(to.x, to.z);
    float d = b - a;
    const float pi = 3.14159265f;
    // Takes the short way round: from 170 to -170 degrees d is -340, which becomes 20, so a
    // fraction of 0.5 ends at 180.
    while (d > pi)
        d -= 2.0f * pi;
    while (d < -pi)
        d += 2.0f * pi;
    float r = a + d * fraction;
    return {std::sin(r), 0.0f, std::cos(r)};
}

CameraPose chasePose(const glm::vec3& target, const glm::vec3& heading, float distance,
                     float height, float lookHeight) {
    CameraPose p;
    p.position = target - heading * distance + glm::vec3(0.0f, height, 0.0f);
    p.rotation = lookRotation(p.position, target + glm::vec3(0.0f, lookHeight, 0.0f));
    return p;
}

} // namespace kits
