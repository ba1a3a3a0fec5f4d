/*
 * Turns world positions into icon positions on a round radar. Awake gathers the interface pieces,
 * start fixes the range and inner radius, and update keeps the player reference and the rotation
 * current. Icons are not placed from update: a marker is handed to checkIn, which compares its
 * planar distance with the range and either hides it or calls place. Both scale by radarDistance,
 * and place also needs innerMapRadius, so start has to run before positions come out right.
 */
#include "game/minimap/MapCanvasController.h"

#include "engine/store/Settings.h"
#include "game/minimap/MapMarker.h"
#include "game/minimap/UiRotation.h"
#include "game/state/Keys.h"

#include <algorithm>
#include <cmath>

namespace game {

void MapCanvasController::describe(eng::Describe<MapCanvasController>& d) {
    d.field("playerTransform", &MapCanvasController::playerTransform)
        .field("radarDistance", &MapCanvasController::radarDistance)
        .field("hideOutOfRadius", &MapCanvasController::hideOutOfRadius)
        .field("useOpacity", &MapCanvasController::useOpacity)
        .field("maxRadarDistance", &MapCanvasController::maxRadarDistance)
        .field("rotateMap", &MapCanvasController::rotateMap)
        .field("scale", &MapCanvasController::scale)
        .field("minimalOpacity", &MapCanvasController::minimalOpacity, eng::Range{0.0, 1.0});
}

MapCanvasController* MapCanvasController::Instance(eng::Engine& engine) {
    // Only a successful search is stored. With none or several controllers the cache stays empty,
    // so the next call scans the scene and logs again.
    eng::Ref<MapCanvasController>& cached = liveInstance<MapCanvasController>(engine);
    if (cached)
        return cached.get();
    std::vector<MapCanvasController*> found;
    for (const auto& o : engine.scene().objects())
        if (o->activeInHierarchy() && !o->destroyed())
            for (auto* c : o->getComponents<MapCanvasController>())
                found.push_back(c);
    if (found.empty()) {
        engine.log().error(kNone);
        return nullptr;
    }
    if (found.size() > 1) {
        engine.log().error(kSeveral);
        return nullptr;
    }
    cached = found.front();
    return found.front();
}

float MapCanvasController::levelRange(int level, float current) {
    switch (level) {
    case 1:
        return 700.0f;
    case 2:
        return 800.0f;
    case 3:
        return 400.0f;
    case 4:
        return 1000.0f;
    case 6:
        return 1000.0f;
    default:
        return current;
    }
}

// The pieces are looked up before any start, so markers that start first already find the
// group they hang their icons in.
void MapCanvasController::awake() {
    mapRect = getComponent<eng::RectTransform>();
    innerMap = gameObject().getComponentInChildren<game::InnerMap>();
    if (!innerMap)
        log().error(kNoInnerMap);
    mapArrow = gameObject().getComponentInChildren<game::MapArrow>();
    if (!mapArrow)
        log().error(kNoArrow);
    markerGroup = gameObject().getComponentInChildren<game::MarkerGroup>();
    if (!markerGroup)
        log().error(kNoGroup);
}

void MapCanvasController::start() {
    radarDistance = levelRange(store().getInt(keys::Level_Number), radarDistance);
    // Finding nobody here is not final: update searches again each frame while the reference is
    // empty.
    findPlayer();
    if (!playerTransform)
        log().error(kNoPlayer);
    if (auto* inner = innerMap.get())
        innerMapRadius = inner->getMapRadius();
}

void MapCanvasController::findPlayer() {
    // A tagged object replaces a transform assigned in the scene; no match leaves the old
    // reference in place.
    if (eng::GameObject* player = engine().findWithTag("Player"))
        playerTransform = &player->transform();
}

void MapCanvasController::update() {
    if (!playerTransform)
        findPlayer();
    eng::Transform* player = playerTransform.get();
    if (!player)
        return;
    const float yaw = player->eulerAngles().y;
    // The two modes take opposite signs. At a yaw of 90 the map is set to 90 with the arrow at 0,
    // or the arrow gets -90 and the map is left alone.
    if (rotateMap) {
        if (auto* r = mapRect.get())
            setWorldRotation(*r, yaw);
        if (auto* arrow = mapArrow.get())
            arrow->rotate(0.0f);
    } else if (auto* arrow = mapArrow.get()) {
        arrow->rotate(-yaw);
    }
}

float MapCanvasController::distanceToPlayer(const glm::vec3& position) const {
    eng::Transform* player = playerTransform.get();
    // Without a player the result is 0, the same as standing on the spot, so callers must check
    // for the player first, as checkIn does.
    if (!player)
        return 0.0f;
    const glm::vec3 p = player->position();
    return glm::length(glm::vec2(position.x - p.x, position.z - p.z));
}

void MapCanvasController::checkIn(MapMarker& marker) {
    if (!playerTransform)
        return;
    if (!marker.isActive) {
        if (marker.isVisible())
            marker.hide();
        return;
    }
    const float R = radarDistance * scale;
    const float d = distanceToPlayer(marker.getPosition());
    if (d <= R) {
        place(marker, d, 1.0f);
        return;
    }
    // With scale 1, range 700 and maximum 1000, a marker at 850 gets 1 - 150/300 = 0.5; one at 970
    // gets 0.1, raised to minimalOpacity (0.3 by default). Past 1000 it is hidden.
    const float M = scale * maxRadarDistance;
    if (!hideOutOfRadius) {
        // A range at or past the maximum is a set-up error; the icon stays where it was
        // rather than flicker, and the log says why.
        if (useOpacity && M - R <= 0.0f) {
            log().error(kBadMax);
            return;
        }
        if (d <= M) {
            const float opacity =
                useOpacity ? std::max(1.0f - (d - R) / (M - R), minimalOpacity) : 1.0f;
            // Passing R instead of d pins the icon to the rim while keeping its true direction.
            place(marker, R, opacity);
            return;
        }
    }
    if (marker.isVisible())
        marker.hide();
}

void MapCanvasController::place(MapMarker& marker, float distance, float opacity) {
    if (!marker.isVisible())
        marker.show();
    const glm::vec3 from = playerTransform->position();
    const glm::vec3 to = marker.getPosition();
    glm::vec2 offset(to.x - from.x, to.z - from.z);
    // A marker right under the player sits in the centre rather than nowhere.
    const float length = glm::length(offset);
    offset = length > 1e-5f ? offset / length : glm::vec2(0.0f);
    const float R = radarDistance * scale;
    const float reach = R > 0.0f ? distance / R : 0.0f;
    // Half the icon's size comes off the radius so that an icon on the rim stays inside it. With
    // radius 100, size 6.5 and reach 0.5 the icon sits 48.375 from the centre.
    marker.setLocalPos(offset * reach * (innerMapRadius - marker.markerSize / 2.0f));
    marker.setOpacity(opacity);
}

} // namespace game
