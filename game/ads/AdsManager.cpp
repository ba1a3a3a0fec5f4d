/*
 * Ties the scene component to a core that can outlive it. Forwarded calls go through core(), which
 * makes the core on first use and copies the component's fields into it, and awake hands that core
 * to AdsService as the current one. Settings flow one way, from component to core.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "game/ads/AdsService.h"

namespace game {

// The handle holds a weak reference to the core that is current at this call; it is empty when
// none has been published.
AdsInstance AdsManager::instance(eng::Engine& engine) {
    AdsInstance newest;
    newest.set(AdsService::of(engine).current());
    return newest;
}

void AdsManager::describe(eng::Describe<AdsManager>& d) {
    d.field("AppAndroidId", &AdsManager::AppAndroidId)
        .field("BannerAndroidId", &AdsManager::BannerAndroidId)
        .field("InterstitialAndroidId", &AdsManager::InterstitialAndroidId)
        .field("VireoAd_AndroidId", &AdsManager::VireoAd_AndroidId)
        .field("lumenAndroidKey", &AdsManager::lumenAndroidKey)
        .field("rateUsLink", &AdsManager::rateUsLink)
        .field("moreAppsLink", &AdsManager::moreAppsLink)
        .field("privacyPolicyLink", &AdsManager::privacyPolicyLink)
        .op("ShowInterstitial", &AdsManager::ShowInterstitial)
        .op("ShowLumen", &AdsManager::ShowLumen)
        .op("ShowVireoAd", &AdsManager::ShowVireoAd)
        .op("ShowRewardedVideo_Vireo", &AdsManager::ShowRewardedVideo_Vireo)
        .op("ShowLumen_vireo_RewardedVideo", &AdsManager::ShowLumen_vireo_RewardedVideo)
        .op("CheckRewardedVideoIsAvailable", &AdsManager::checkRewardedVideo)
        .op("ShowKestrel", &AdsManager::ShowKestrel)
        .op("ShowBanner", &AdsManager::ShowBanner)
        .op("HideBanner", &AdsManager::HideBanner)
        .op("DestroyAllAds", &AdsManager::DestroyAllAds)
        .op("InitAllAds", &AdsManager::InitAllAds)
        .op("RateUs", &AdsManager::RateUs)
        .op("MoreApps", &AdsManager::MoreApps)
        .op("PrivacyPolicy", &AdsManager::PrivacyPolicy);
}

AdsManagerCore& AdsManager::core() {
    // A shared_ptr must own the core, because its network callbacks are built with weak_from_this.
    if (!core_)
        core_ = std::make_shared<AdsManagerCore>(engine(), AdsService::of(engine()));
    // Copying on each call lets a field changed after awake reach the very next action.
    pushSettings();
    return *core_;
}

// Needs core_ to be set already; both callers see to that.
void AdsManager::pushSettings() {
    AdsSettings& s = *core_;
    s.AppAndroidId = AppAndroidId;
    s.BannerAndroidId = BannerAndroidId;
    s.InterstitialAndroidId = InterstitialAndroidId;
    s.VireoAd_AndroidId = VireoAd_AndroidId;
    s.lumenAndroidKey = lumenAndroidKey;
    s.rateUsLink = rateUsLink;
    s.moreAppsLink = moreAppsLink;
    s.privacyPolicyLink = privacyPolicyLink;
}

void AdsManager::awake() {
    // core() has copied the ids by now, so Create finds AppAndroidId filled in.
    AdsManagerCore& c = core();
    AdsService::of(engine()).setCurrent(core_);
    c.Create();
}

void AdsManager::start() {
    core().StartUp();
}

// The core carries the last ids and links on for whoever still calls the instance.
void AdsManager::onDestroy() {
    if (core_)
        pushSettings();
}

} // namespace game
