// AdsSettings: the ids and links an ads manager is configured with in its scene. The
// manager's component holds them as scene fields; its core keeps the last values, so the
// links and ids stay usable after the component's scene is gone.
#pragma once

#include <string>

namespace game {

struct AdsSettings {
    std::string AppAndroidId;
    std::string BannerAndroidId;
    std::string InterstitialAndroidId;
    std::string VireoAd_AndroidId;
    // The incentive network's SDK key. Nothing here reads it: that network finds its own
    // credentials, and the key is kept with the others only so all ad ids live in one place.
    std::string lumenAndroidKey;
    std::string rateUsLink;
    std::string moreAppsLink;
    std::string privacyPolicyLink;
};

} // namespace game
