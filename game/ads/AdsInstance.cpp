/*
 * Turns a call through an unset handle into a MissingReference exception, not a null dereference.
 */
#include "game/ads/AdsInstance.h"

#include "engine/core/MissingReference.h"

namespace game {

AdsManagerCore* AdsInstance::operator->() const {
    AdsManagerCore* core = get();
    if (!core)
        throw eng::MissingReference("AdsManager.instance", "is not set");
    return core;
}

} // namespace game
