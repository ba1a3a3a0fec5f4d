/*
 * Looks up the tagged object's Rigidbody each frame, and both the readout's visibility and its
 * number follow from that one result.
 */
#include "game/flow/Speedometer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace game {

void Speedometer::describe(eng::Describe<Speedometer>& d) {
    d.field("readout", &Speedometer::readout).field("value", &Speedometer::value);
}

std::string Speedometer::speedText(float metresPerSecond) {
    // Catches NaN and infinity before lround, which has no defined result for them.
    if (!std::isfinite(metresPerSecond) || metresPerSecond <= 0.0f)
        return "0";
    // 3.6 turns m/s into km/h: 10 gives "36".
    return std::to_string(std::lround(metresPerSecond * 3.6f));
}

void Speedometer::update() {
    eng::GameObject* p = player_.get(engine());
    eng::Rigidbody* rb = p ? p->getComponent<eng::Rigidbody>() : nullptr;
    if (eng::GameObject* r = readout.get(); r && r->activeSelf() != (rb != nullptr))
        r->setActive(rb != nullptr);
    if (!rb)
        return;
    const glm::vec3 v = rb->velocity();
    if (eng::Text* t = value.get())
        t->setText(speedText(std::hypot(v.x, v.z)));
}

} // namespace game
