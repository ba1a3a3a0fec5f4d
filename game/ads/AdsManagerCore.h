// AdsManagerCore: everything an ads manager does, kept apart from its scene component so that
// it outlives the scene: the gameplay scenes call the menu's ads manager through
// AdsManager::instance after the menu is gone. A core lives while its component does or while
// it is the newest manager of its engine, whichever is longer; an answer from a network
// whose core is gone is dropped. Every network answer runs on the main thread, between
// frames, through the ads service's queue.
#pragma once

#include "game/ads/AdsSettings.h"

#include <memory>
#include <string>

namespace adsdk {
struct AdEventArgs;
struct AdFailedToLoadEventArgs;
enum class EventNetworkError;
enum class ShowResult : int;
} // namespace adsdk

namespace eng {
class Engine;
}

namespace game {

class AdsService;

class AdsManagerCore : public AdsSettings, public std::enable_shared_from_this<AdsManagerCore> {
  public:
    AdsManagerCore(eng::Engine& engine, AdsService& service);

    // Creation: starts the banner network's client with AppAndroidId.
    void Create();
    // Start-up: InitAllAds, then InitVireoAd once more.
    void StartUp();

    void ShowInterstitial();
    void ShowLumen();
    void ShowVireoAd();
    void ShowRewardedVideo_Vireo();
    void ShowLumen_vireo_RewardedVideo();
    bool CheckRewardedVideoIsAvailable();
    void ShowKestrel();
    void ShowBanner();
    void HideBanner();
    void DestroyAllAds();
    void InitAllAds();
    void RateUs();
    void MoreApps();
    void PrivacyPolicy();

    // The networks' answers (main thread).
    void HandleShowResult(adsdk::ShowResult result);
    void HandleOnAdLoaded(const adsdk::AdEventArgs& args);
    void HandleOnAdFailedToLoad(const adsdk::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened(const adsdk::AdEventArgs& args);
    void HandleOnAdClosed(const adsdk::AdEventArgs& args);
    void HandleOnAdLeavingApplication(const adsdk::AdEventArgs& args);
    void didInitialize(bool status);
    void didFailToLoadInterstitial(adsdk::EventNetworkError error, const std::string& location);
    void didDismissInterstitial(const std::string& location);
    void didCloseInterstitial(const std::string& location);
    void didClickInterstitial(const std::string& location);
    void didCacheInterstitial(const std::string& location);

    bool handlesInterstitialEvents() const { return isHandleEvents; }
    bool handlesKestrelEvents() const { return isHandlleKestrelEvent; }

  private:
    void RequestBanner();
    void RequestInterstitial();
    void InitLumen();
    void InitVireoAd();
    void InitLumenRewardedVideo();
    void ShowLumenRewardedVideo();
    void SetKestrelEvents();

    eng::Engine& engine_;
    AdsService& service_;
    bool isHandleEvents = false;
    bool isHandlleKestrelEvent = false;
};

} // namespace game
