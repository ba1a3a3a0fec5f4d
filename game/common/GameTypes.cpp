/*
 * Fills one registry by handing it in turn to the engine's, the kits' and each game folder's own
 * registration function. The settings types have no call here because registerFlowTypes registers
 * them itself, so dropping that call would take the settings panel away along with the level flow.
 */
#include "game/common/GameTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/levels/LevelTypes.h"
#include "game/menu/MenuTypes.h"
#include "game/minimap/MinimapTypes.h"
#include "game/parking/ParkingTypes.h"
#include "game/vehicles/VehicleTypes.h"
#include "game/world/WorldTypes.h"
#include "kits/car/KitTypes.h"

void registerGameTypes(eng::Registry& registry) {
    eng::registerRenderTypes(registry);
    eng::registerAudioTypes(registry);
    eng::registerUiTypes(registry);
    eng::registerPhysicsTypes(registry);
    kits::registerKitTypes(registry);
    registerMenuTypes(registry);
    registerFlowTypes(registry);
    registerMinimapTypes(registry);
    registerAdsTypes(registry);
    registerLevelTypes(registry);
    registerParkingTypes(registry);
    registerWorldTypes(registry);
    registerVehicleTypes(registry);
}
