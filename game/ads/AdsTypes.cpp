/*
 * Ties the AdsManager class to the name scene files use.
 */
#include "game/ads/AdsTypes.h"

#include "engine/core/Registry.h"
#include "game/ads/AdsManager.h"

void registerAdsTypes(eng::Registry& registry) {
    registry.add<game::AdsManager>("AdsManager");
}
