/*
 * Adds the radar's components, together with the target arrow and beacon, to the given registry,
 * each under its class name without the namespace.
 */
#include "game/minimap/MinimapTypes.h"

#include "engine/core/Registry.h"
#include "game/minimap/InnerMap.h"
#include "game/minimap/MapArrow.h"
#include "game/minimap/MapCanvasController.h"
#include "game/minimap/MapMarker.h"
#include "game/minimap/MarkerGroup.h"
#include "game/minimap/TargetArrow.h"
#include "game/minimap/TargetBeacon.h"

void registerMinimapTypes(eng::Registry& registry) {
    // The string is what scene files refer to, so renaming a class must leave it unchanged.
    registry.add<game::MapCanvasController>("MapCanvasController");
    registry.add<game::InnerMap>("InnerMap");
    registry.add<game::MarkerGroup>("MarkerGroup");
    registry.add<game::MapArrow>("MapArrow");
    registry.add<game::MapMarker>("MapMarker");
    registry.add<game::TargetArrow>("TargetArrow");
    registry.add<game::TargetBeacon>("TargetBeacon");
}
