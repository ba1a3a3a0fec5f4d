// TestBannerNetwork: a banner and interstitial network that serves test ads. Loads finish
// after the context's ready delay as the fill says; a shown banner is drawn at its edge of
// the screen once loaded, a shown interstitial takes the ad screen.
#pragma once

#include "adsdk/BannerNetwork.h"
#include "adsdk/TestAdContext.h"

#include <memory>
#include <vector>

namespace adsdk {

class TestBannerView : public BannerView, public std::enable_shared_from_this<TestBannerView> {
  public:
    TestBannerView(std::shared_ptr<TestAdContext> ctx, std::string adUnitId, AdSize size,
                   AdPosition position);
    void loadAd(const AdRequest& request) override;
    void show() override { visible_ = true; }
    void hide() override { visible_ = false; }
    void destroy() override;

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }
    // Drawn on screen: shown, loaded and not destroyed.
    bool onScreen() const { return visible_ && loaded_ && !destroyed_; }
    int loadRequests() const { return loadRequests_; }

  private:
    std::shared_ptr<TestAdContext> ctx_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
    int loadRequests_ = 0;
};

class TestInterstitial : public InterstitialAd,
                         public std::enable_shared_from_this<TestInterstitial> {
  public:
    TestInterstitial(std::shared_ptr<TestAdContext> ctx, std::string adUnitId);
    void loadAd(const AdRequest& request) override;
    bool isLoaded() const override { return loaded_ && !destroyed_; }
    void show() override;
    void destroy() override;

    const std::string& adUnitId() const { return adUnitId_; }
    bool destroyed() const { return destroyed_; }
    int shows() const { return shows_; }

  private:
    AdEventArgs args() const;

    std::shared_ptr<TestAdContext> ctx_;
    std::string adUnitId_;
    bool loaded_ = false;
    bool loading_ = false;
    bool destroyed_ = false;
    int shows_ = 0;
};

class TestBannerNetwork : public BannerNetwork {
  public:
    explicit TestBannerNetwork(std::shared_ptr<TestAdContext> ctx) : ctx_(std::move(ctx)) {}
    void start(const std::string& appId) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;

    int starts() const { return starts_; }
    const std::string& appId() const { return appId_; }
    // Every banner made so far, oldest first (expired once the game let go of it).
    const std::vector<std::weak_ptr<TestBannerView>>& banners() const { return banners_; }
    // The interstitials someone still holds, oldest first, and how many were ever made.
    const std::vector<std::weak_ptr<TestInterstitial>>& interstitials() const {
        return interstitials_;
    }
    int interstitialsCreated() const { return interstitialsCreated_; }
    // The banner on screen, if any.
    std::shared_ptr<TestBannerView> visibleBanner() const;

  private:
    std::shared_ptr<TestAdContext> ctx_;
    std::string appId_;
    int starts_ = 0;
    int interstitialsCreated_ = 0;
    std::vector<std::weak_ptr<TestBannerView>> banners_;
    std::vector<std::weak_ptr<TestInterstitial>> interstitials_;
};

} // namespace adsdk
