// TestIncentiveNetwork: an incentive network whose preloaded interstitial and rewarded
// interstitial become ready after the ready delay once the client was started, when the fill
// is "ready". A shown ad takes the ad screen and is used up.
#pragma once

#include "adsdk/IncentiveNetwork.h"
#include "adsdk/TestAdContext.h"

#include <memory>

namespace adsdk {

class TestIncentiveNetwork : public IncentiveNetwork,
                             public std::enable_shared_from_this<TestIncentiveNetwork> {
  public:
    explicit TestIncentiveNetwork(std::shared_ptr<TestAdContext> ctx) : ctx_(std::move(ctx)) {}
    void start() override;

    void preloadInterstitial() override { load(interstitial_, "interstitial"); }
    bool isInterstitialPreloaded() const override { return interstitial_.ready; }
    void showInterstitial() override { showAd(interstitial_, "interstitial"); }

    void loadRewardedInterstitial() override { load(rewarded_, "rewarded interstitial"); }
    bool isRewardedInterstitialReady() const override { return rewarded_.ready; }
    void showRewardedInterstitial() override { showAd(rewarded_, "rewarded interstitial"); }

    int starts() const { return starts_; }
    int interstitialLoads() const { return interstitial_.loads; }
    int rewardedLoads() const { return rewarded_.loads; }
    int interstitialShows() const { return interstitial_.shows; }
    int rewardedShows() const { return rewarded_.shows; }

  private:
    struct Slot {
        bool ready = false;
        bool loading = false;
        int loads = 0;
        int shows = 0;
    };
    void load(Slot& slot, const char* what);
    void showAd(Slot& slot, const char* what);

    std::shared_ptr<TestAdContext> ctx_;
    Slot interstitial_;
    Slot rewarded_;
    bool started_ = false;
    int starts_ = 0;
};

} // namespace adsdk
