/*
 * Moves a marker object onto its target late in each frame, then animates and scales it. The
 * target's state decides first: an absent or inactive one hides both parts and ends the update.
 * Otherwise the planar distance to the player sets the growth and whether the column shows.
 */
#include "game/minimap/TargetBeacon.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

void TargetBeacon::describe(eng::Describe<TargetBeacon>& d) {
    d.field("target", &TargetBeacon::target)
        .field("chevron", &TargetBeacon::chevron)
        .field("column", &TargetBeacon::column)
        .field("height", &TargetBeacon::height)
        .field("spin", &TargetBeacon::spin)
        .field("bob", &TargetBeacon::bob, eng::Range{0.0, 1e3})
        .field("clearWithin", &TargetBeacon::clearWithin, eng::Range{0.0, 1e6})
        .field("growFrom", &TargetBeacon::growFrom, eng::Range{0.0, 1e6})
        .field("maxGrowth", &TargetBeacon::maxGrowth, eng::Range{1.0, 1e3});
}

void TargetBeacon::show(eng::GameObject* part, bool on) {
    if (part && part->activeSelf() != on)
        part->setActive(on);
}

void TargetBeacon::lateUpdate() {
    eng::GameObject* goal = target.get();
    const bool live = goal && goal->activeInHierarchy();
    show(chevron.get(), live);
    if (!live) {
        show(column.get(), false);
        return;
    }
    const glm::vec3 at = goal->transform().position();
    transform().setPosition(at);
    // Real time, so the marker still turns on a frozen end panel rather than stopping dead.
    const float t = static_cast<float>(engine().time().unscaledTime());
    if (auto* c = chevron.get()) {
        c->transform().setLocalPosition({0.0f, height + bob * std::sin(t * 2.0f), 0.0f});
        c->transform().setLocalRotation(
            glm::angleAxis(glm::radians(std::fmod(spin * t, 360.0f)), glm::vec3(0, 1, 0)));
    }
    float distance = 0.0f;
    const eng::GameObject* player = player_.get(engine());
    if (player) {
        const glm::vec3 p = player->transform().position();
        distance = glm::length(glm::vec2(p.x - at.x, p.z - at.z));
    }
    // With growFrom 50 and maxGrowth 8, 30 m gives 1, 200 m gives 4 and 1000 m stops at 8. A
    // growFrom of 0 skips the division and turns growth off.
    const float growth = growFrom > 0.0f ? std::clamp(distance / growFrom, 1.0f, maxGrowth) : 1.0f;
    transform().setLocalScale(glm::vec3(growth));
    // Without a player the distance is still 0, which would read as too close, so that case is
    // tested apart and the column stays on.
    show(column.get(), !player || distance >= clearWithin);
}

} // namespace game
