// AdsManager: the scene component through which the game talks to its four ad networks and
// which holds the outside links. Its ids and links are scene fields; what it does lives in
// its core (AdsManagerCore), which AdsManager::instance hands to every other scene, so the
// gameplay scenes keep using the menu's manager after the menu is gone. Creation (awake)
// publishes the instance and starts the banner client; start runs the start-up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "game/ads/AdsInstance.h"

#include <memory>
#include <string>

namespace game {

class AdsManager : public eng::Behaviour {
  public:
    // The newest ads manager of the engine, even after its scene is gone.
    static AdsInstance instance(eng::Engine& engine);
    static void describe(eng::Describe<AdsManager>& d);

    std::string AppAndroidId;
    std::string BannerAndroidId;
    std::string InterstitialAndroidId;
    std::string VireoAd_AndroidId;
    std::string lumenAndroidKey;
    std::string rateUsLink;
    std::string moreAppsLink;
    std::string privacyPolicyLink;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void ShowInterstitial() { core().ShowInterstitial(); }
    void ShowLumen() { core().ShowLumen(); }
    void ShowVireoAd() { core().ShowVireoAd(); }
    void ShowRewardedVideo_Vireo() { core().ShowRewardedVideo_Vireo(); }
    void ShowLumen_vireo_RewardedVideo() { core().ShowLumen_vireo_RewardedVideo(); }
    bool CheckRewardedVideoIsAvailable() { return core().CheckRewardedVideoIsAvailable(); }
    void ShowKestrel() { core().ShowKestrel(); }
    void ShowBanner() { core().ShowBanner(); }
    void HideBanner() { core().HideBanner(); }
    void DestroyAllAds() { core().DestroyAllAds(); }
    void InitAllAds() { core().InitAllAds(); }
    void RateUs() { core().RateUs(); }
    void MoreApps() { core().MoreApps(); }
    void PrivacyPolicy() { core().PrivacyPolicy(); }

    // This manager's core, with the component's current ids and links.
    AdsManagerCore& core();

  private:
    void checkRewardedVideo() { CheckRewardedVideoIsAvailable(); }
    void pushSettings();
    std::shared_ptr<AdsManagerCore> core_;
};

} // namespace game
