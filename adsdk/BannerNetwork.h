// BannerNetwork: the client of an ad network that serves banners and full-screen
// interstitials, loaded with ad requests. The client is started once with the app's id;
// banners and interstitials are handles made for an ad unit id and then loaded, shown,
// hidden and destroyed through the handle.
//
// Promises to callers:
// - Loading runs in the background and never blocks; a load's outcome arrives through the
//   interstitial's events, never from inside loadAd itself.
// - isLoaded() is true only when show() would put the ad on screen now. show() returns at
//   once; an ad that is not loaded is not shown.
// - Events may be raised on any thread. Handlers that touch game state must hand the call to
//   the game's own thread.
// - A destroyed handle raises no more events and shows nothing.
#pragma once

#include "adsdk/AdEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace adsdk {

// What an ad load asks for. The game adds nothing: no keywords, no test devices.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
};

// A smart banner spans the screen's width at the height the network picks for the screen.
enum class AdSize { SmartBanner, Banner };
enum class AdPosition { Top, Bottom };

// What every interstitial event hands its handlers besides the sender.
struct AdEventArgs {
    std::string text;
    std::string toString() const { return text; }
};
struct AdFailedToLoadEventArgs : AdEventArgs {
    std::string message;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    AdEvent<InterstitialAd&, const AdEventArgs&> OnAdLoaded;
    AdEvent<InterstitialAd&, const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<InterstitialAd&, const AdEventArgs&> OnAdOpening;
    AdEvent<InterstitialAd&, const AdEventArgs&> OnAdClosed;
    AdEvent<InterstitialAd&, const AdEventArgs&> OnAdLeavingApplication;
};

class BannerNetwork {
  public:
    virtual ~BannerNetwork() = default;
    virtual void start(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    // A fresh request, usable for one load.
    virtual AdRequest buildRequest() const { return AdRequest{}; }
};

} // namespace adsdk
