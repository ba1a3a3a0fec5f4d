/*
 * Plays the part of a banner and interstitial network on the shared scheduler and ad screen. A
 * load posts delayed work that either marks the handle loaded or reports the failure; showing a
 * banner only sets a flag the overlay reads, while showing an interstitial hands the screen an ad
 * with callbacks that raise its events. Delayed work checks that its handle still exists and isn't
 * destroyed before it acts.
 */
#include "adsdk/TestBannerNetwork.h"

namespace adsdk {

TestBannerView::TestBannerView(std::shared_ptr<TestAdContext> ctx, std::string adUnitId,
                               AdSize size, AdPosition position)
    : ctx_(std::move(ctx)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void TestBannerView::loadAd(const AdRequest&) {
    if (destroyed_)
        return;
    ++loadRequests_;
    // A weak handle lets the game drop the banner while a load is pending. It works only for
    // objects owned by a shared_ptr, as createBanner() makes them.
    std::weak_ptr<TestBannerView> self = weak_from_this();
    ctx_->scheduler.post(ctx_->options.readyDelaySeconds, [self] {
        auto banner = self.lock();
        if (!banner || banner->destroyed_)
            return;
        // The fill is read when the load finishes, so changing the option during the delay changes
        // the outcome. A failed reload leaves an already loaded banner loaded.
        const std::string failure = banner->ctx_->loadFailure();
        if (failure.empty()) {
            banner->loaded_ = true;
        } else {
            banner->ctx_->note("banner " + banner->adUnitId_ + " failed to load: " + failure);
        }
    });
}

void TestBannerView::destroy() {
    destroyed_ = true;
    visible_ = false;
    loaded_ = false;
}

TestInterstitial::TestInterstitial(std::shared_ptr<TestAdContext> ctx, std::string adUnitId)
    : ctx_(std::move(ctx)), adUnitId_(std::move(adUnitId)) {}

AdEventArgs TestInterstitial::args() const {
    return AdEventArgs{"interstitial " + adUnitId_};
}

void TestInterstitial::loadAd(const AdRequest&) {
    // A second request during a pending load is ignored, so one load gives one outcome event.
    if (destroyed_ || loading_)
        return;
    loading_ = true;
    std::weak_ptr<TestInterstitial> self = weak_from_this();
    ctx_->scheduler.post(ctx_->options.readyDelaySeconds, [self] {
        auto ad = self.lock();
        if (!ad || ad->destroyed_)
            return;
        // Cleared before the events fire, so that a handler may call loadAd() again from inside
        // them.
        ad->loading_ = false;
        const std::string failure = ad->ctx_->loadFailure();
        if (failure.empty()) {
            ad->loaded_ = true;
            ad->OnAdLoaded.fire(*ad, ad->args());
        } else {
            AdFailedToLoadEventArgs e;
            e.text = ad->args().text;
            e.message = failure;
            ad->OnAdFailedToLoad.fire(*ad, e);
        }
    });
}

void TestInterstitial::show() {
    if (!isLoaded())
        return;
    std::weak_ptr<TestInterstitial> self = weak_from_this();
    TestAd ad;
    ad.network = "banner network";
    ad.title = "Test ad";
    // An ad on screen stays alive even when the game already let go of its handle.
    ad.onEnd = [me = shared_from_this()](AdEnding) {
        if (!me->destroyed_)
            me->OnAdClosed.fire(*me, me->args());
    };
    ad.onClick = [self] {
        if (auto me = self.lock(); me && !me->destroyed_)
            me->OnAdLeavingApplication.fire(*me, me->args());
    };
    // When another ad holds the screen, this one stays loaded and can be shown later.
    if (!ctx_->screen.show(std::move(ad), ctx_->now()))
        return;
    loaded_ = false;
    ++shows_;
    ctx_->note("banner network shows interstitial " + adUnitId_);
    // Opening is raised through the scheduler rather than from here, after the ad is marked used
    // up.
    ctx_->scheduler.post(0.0, [self] {
        if (auto me = self.lock(); me && !me->destroyed_)
            me->OnAdOpening.fire(*me, me->args());
    });
}

void TestInterstitial::destroy() {
    destroyed_ = true;
    loaded_ = false;
}

void TestBannerNetwork::start(const std::string& appId) {
    ++starts_;
    appId_ = appId;
}

std::shared_ptr<BannerView> TestBannerNetwork::createBanner(const std::string& adUnitId,
                                                            AdSize size, AdPosition position) {
    auto banner = std::make_shared<TestBannerView>(ctx_, adUnitId, size, position);
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> TestBannerNetwork::createInterstitial(const std::string& adUnitId) {
    auto ad = std::make_shared<TestInterstitial>(ctx_, adUnitId);
    ++interstitialsCreated_;
    // Every show asks for a fresh interstitial; forget the ones nobody holds any more.
    std::erase_if(interstitials_,
                  [](const std::weak_ptr<TestInterstitial>& w) { return w.expired(); });
    interstitials_.push_back(ad);
    return ad;
}

std::shared_ptr<TestBannerView> TestBannerNetwork::visibleBanner() const {
    // Searches from the newest, so of several banners on screen the last one created wins; expired
    // entries fail to lock and are passed over.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if (auto b = it->lock(); b && b->onScreen())
            return b;
    return nullptr;
}

} // namespace adsdk
