/*
 * Turns an ad request into a log line and then a call on the live ads manager. The line is written
 * before the manager is looked up, so a run without one still logs the request.
 */
#include "game/flow/AdRequests.h"

#include "engine/core/Engine.h"
#include "game/ads/AdsManager.h"

#include <string>

namespace game {

const char* adRequestName(AdRequest request) {
    switch (request) {
    case AdRequest::ShowInterstitial:
        return "ShowInterstitial";
    case AdRequest::ShowLumen:
        return "ShowLumen";
    case AdRequest::ShowVireoAd:
        return "ShowVireoAd";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

void requestAd(eng::Engine& engine, AdRequest request) {
    engine.log().info(std::string("ad requested: ") + adRequestName(request));
    // The newest ads manager of the run, which outlives the menu it came with.
    AdsManagerCore* ads = AdsManager::instance(engine).get();
    if (!ads)
        return;
    switch (request) {
    case AdRequest::ShowInterstitial:
        ads->ShowInterstitial();
        break;
    case AdRequest::ShowLumen:
        ads->ShowLumen();
        break;
    case AdRequest::ShowVireoAd:
        ads->ShowVireoAd();
        break;
    }
}

} // namespace game
