// MapCanvasController: the radar, one per scene, on the radar panel. It places each marker's
// icon by the marker's bearing and planar distance from the player's vehicle (the object
// tagged "Player"), hides icons beyond the range or pins them to the rim with fading opacity,
// and turns either the heading arrow or the whole map with the player. The range is set per
// level when it starts. Missing pieces are logged and the radar runs with what it has.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "game/common/LiveInstance.h"
#include "game/minimap/InnerMap.h"
#include "game/minimap/MapArrow.h"
#include "game/minimap/MarkerGroup.h"

#include <glm/glm.hpp>

namespace game {

class MapMarker;

class MapCanvasController : public eng::Behaviour {
  public:
    eng::Ref<eng::Transform> playerTransform;
    float radarDistance = 10.0f;
    bool hideOutOfRadius = true;
    bool useOpacity = true;
    float maxRadarDistance = 10.0f;
    bool rotateMap = false;
    float scale = 1.0f;
    float minimalOpacity = 0.3f;

    eng::Ref<eng::RectTransform> mapRect;
    eng::Ref<game::InnerMap> innerMap;
    eng::Ref<game::MapArrow> mapArrow;
    eng::Ref<game::MarkerGroup> markerGroup;
    float innerMapRadius = 0.0f;

    static void describe(eng::Describe<MapCanvasController>& d);

    static constexpr const char* kNone = "You should add Map prefab to your canvas";
    static constexpr const char* kSeveral =
        "You have more than one MapCanvasController in the scene.";
    static constexpr const char* kNoPlayer = "You must specify the player transform";
    static constexpr const char* kNoInnerMap = "InnerMap component is missing from children";
    static constexpr const char* kNoArrow = "MapArrow component is missing from children";
    static constexpr const char* kNoGroup =
        "MerkerGroup component is missing. It must be a child of InnerMap";
    static constexpr const char* kBadMax =
        "Max radar distance should be bigger than radar distance";

    // The scene's one controller, found on first use; null (and an error) for none or several.
    static MapCanvasController* Instance(eng::Engine& engine);
    game::InnerMap* InnerMapComponent() const { return innerMap.get(); }
    game::MarkerGroup* MarkerGroup() const { return markerGroup.get(); }

    void awake() override;
    void start() override;
    void update() override;

    void checkIn(MapMarker& marker);
    float distanceToPlayer(const glm::vec3& position) const;
    // The range a level gives the radar, or `current` for a level with none of its own.
    static float levelRange(int level, float current);

  private:
    void findPlayer();
    void place(MapMarker& marker, float distance, float opacity);
};

} // namespace game
