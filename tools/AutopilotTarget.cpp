/*
 * Locates the live parking zone's object and reads its trigger collider into an oriented
 * world-space box. liveZone() can supply the holder that volumeOf() measures. The box is a
 * snapshot, so a zone that moves has to be measured again.
 */
#include "tools/AutopilotTarget.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/parking/Bike_Parking.h"
#include "game/parking/Parking_fristCar.h"

#include <cmath>

namespace tools {

glm::vec3 AutopilotBox::forward() const {
    glm::vec3 f = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    f.y = 0.0f;
    const float len = glm::length(f);
    // A box whose z axis stands upright has no ground direction left, so world +z replaces a
    // division by nearly zero.
    return len > 1e-4f ? f / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 AutopilotBox::toLocal(const glm::vec3& world) const {
    return glm::inverse(rotation) * (world - centre);
}

bool AutopilotBox::containsFromAbove(const glm::vec3& world, float margin) const {
    const glm::vec3 p = toLocal(world);
    return std::fabs(p.x) <= half.x - margin && std::fabs(p.z) <= half.z - margin;
}

bool AutopilotBox::sameAs(const AutopilotBox& other, float tolerance) const {
    return glm::length(centre - other.centre) <= tolerance &&
           glm::length(half - other.half) <= tolerance &&
           std::fabs(glm::dot(forward(), other.forward())) > 0.999f;
}

eng::GameObject* AutopilotTarget::liveZone(eng::Engine& engine) {
    auto ours = [&](eng::Component* zone) -> eng::GameObject* {
        if (!zone || zone->destroyed())
            return nullptr;
        eng::GameObject& o = zone->gameObject();
        return o.activeInHierarchy() ? &o : nullptr;
    };
    // The car zone is asked first and wins when both are live.
    if (eng::GameObject* o = ours(game::Parking_fristCar::instance(engine).get()))
        return o;
    return ours(game::Bike_Parking::instance(engine).get());
}

bool AutopilotTarget::volumeOf(const eng::GameObject& holder, AutopilotBox& out) {
    for (eng::BoxCollider* box : holder.getComponentsInChildren<eng::BoxCollider>()) {
        if (!box->isTrigger() || !box->isActiveAndEnabled())
            continue;
        const eng::Transform& t = box->gameObject().transform();
        out.centre = t.transformPoint(box->center());
        out.rotation = t.rotation();
        // A mirrored scale would otherwise give negative half sizes, which no point could lie
        // within.
        out.half = glm::abs(box->size() * t.lossyScale()) * 0.5f;
        return true;
    }
    return false;
}

} // namespace tools
