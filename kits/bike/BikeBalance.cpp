#include "kits/bike/BikeBalance.h"

#include "kits/car/DriveMath.h"

#include <algorithm>
#include <cmath>

namespace kits::bike {

float rollAngle(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 vertical = glm::vec3(0, 1, 0) - f.y * f;
    float len = glm::length(vertical);
    // Nose straight up or down: there is no roll to speak of.
    if (len < 1e-4f)
        return 0.0f;
    vertical /= len;
    // Rolling right turns up about forward the negative way.
    return -std::atan2(glm::dot(glm::cross(vertical, up), f), glm::dot(vertical, up));
}

glm::vec3 uprightAngularVelocity(const glm::vec3& angularVelocity, const glm::vec3& forward,
                                 const glm::vec3& up, float strength) {
    glm::vec3 f = glm::normalize(forward);
    float roll = rollAngle(f, up);
    glm::vec3 rest = angularVelocity - glm::dot(angularVelocity, f) * f;
    // A right-side-down body comes back up by turning the positive way about forward.
    return rest + f * (roll * strength);
}

float balancedLean(float speed, float yawRate, float maxLean) {
    float lean = std::atan(speed * yawRate / drive::kGravity);
    return std::clamp(lean, -maxLean, maxLean);
}

float steeredYawRate(float speed, float steer, float wheelbase) {
    if (wheelbase <= 0.0f)
        return 0.0f;
    return std::fabs(speed * std::tan(steer) / wheelbase);
}

} // namespace kits::bike
