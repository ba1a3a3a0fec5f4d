// IncentiveNetwork: the client of an ad network with a preloaded interstitial and a rewarded
// interstitial, both at the network's default placement. The client obtains its own
// credentials; start() takes none.
//
// Promises to callers:
// - start() may be called any number of times.
// - The queries are true only when the matching show would put an ad on screen now; a show
//   of an ad that is not ready does nothing. Shows return at once.
// - A shown ad is used up: preload or load again for the next one.
#pragma once

namespace adsdk {

class IncentiveNetwork {
  public:
    virtual ~IncentiveNetwork() = default;
    virtual void start() = 0;

    virtual void preloadInterstitial() = 0;
    virtual bool isInterstitialPreloaded() const = 0;
    virtual void showInterstitial() = 0;

    virtual void loadRewardedInterstitial() = 0;
    virtual bool isRewardedInterstitialReady() const = 0;
    virtual void showRewardedInterstitial() = 0;
};

} // namespace adsdk
