/*
 * Turns a travel direction into a rotation without roll and applies a pose to an object, by way of
 * its Rigidbody where that is kinematic and simulated.
 */
#include "engine/physics/MoverSupport.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace eng::physics::detail {

glm::quat facing(const glm::vec3& dir, const glm::quat& fallback) {
    float len = glm::length(dir);
    if (len < 1e-6f)
        return fallback;
    glm::vec3 d = dir / len;
    float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    float yaw;
    if (horizontal < 1e-4f) {
        // Near vertical, x and z are too small to give a steady yaw, so it comes from where the
        // fallback faces.
        glm::vec3 f = fallback * glm::vec3(0, 0, 1);
        yaw = std::atan2(f.x, f.z);
    } else {
        yaw = std::atan2(d.x, d.z);
    }
    // Pitching about X turns +Z towards -Y, so a climb is a negative angle.
    float pitch = -std::atan2(d.y, horizontal);
    // The right-hand factor acts first: pitch about X, then yaw about Y. A direction of +X gives a
    // yaw of 90 degrees.
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

void placeObject(GameObject& object, const glm::vec3& position, const glm::quat& rotation) {
    auto* rb = object.getComponent<Rigidbody>();
    if (rb && rb->isKinematic && rb->isActiveAndEnabled() && rb->isSimulated()) {
        rb->movePosition(position);
        rb->moveRotation(rotation);
        return;
    }
    object.transform().setPosition(position);
    object.transform().setRotation(rotation);
}

} // namespace eng::physics::detail
