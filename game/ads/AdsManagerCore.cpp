/*
 * Drives the ad networks for one manager: it requests and shows ads, turns their answers into log
 * lines, and passes on how a rewarded video ended. The clients, the banner and the interstitial
 * are reached through AdsService, so successive cores share them, while the ids come from the
 * inherited settings. Create is meant to run before StartUp, which makes the first requests.
 * Network callbacks go through poster, which queues them, and the Handle and did methods run later
 * when the service drains that queue.
 */
#include "game/ads/AdsManagerCore.h"

#include "engine/core/Engine.h"
#include "engine/store/Settings.h"
#include "game/ads/AdsService.h"
#include "game/ads/OpenLink.h"
#include "game/state/Keys.h"

#include <functional>
#include <limits>

namespace game {

namespace {

// The placement name passed to the video network by ShowRewardedVideo_Vireo.
constexpr const char* kRewardedPlacement = "rewardedVideo";
constexpr int kCoinsForAVideo = 500;

using CoreWork = std::function<void(AdsManagerCore&)>;

// The callback a network calls: it only queues the work for the main thread, where it runs
// if this core is still alive.
std::function<void(CoreWork)> poster(const std::shared_ptr<AdsResultQueue>& queue,
                                     std::weak_ptr<AdsManagerCore> self, const char* handler) {
    // The returned function may be kept by a network for a long time, so it holds the queue weakly
    // and an answer that comes after the queue is gone is dropped.
    std::weak_ptr<AdsResultQueue> q = queue;
    return [q, self, handler](CoreWork work) {
        if (auto queue = q.lock())
            queue->post(handler, [self, work] {
                // The core is looked up when the work runs, not when it is posted, so a core that
                // goes away in between is skipped and waiting work does not prolong its life.
                if (auto me = self.lock())
                    work(*me);
            });
    };
}

} // namespace

AdsManagerCore::AdsManagerCore(eng::Engine& engine, AdsService& service)
    : engine_(engine), service_(service) {}

void AdsManagerCore::Create() {
    if (auto banner = service_.networks().banner)
        banner->start(AppAndroidId);
}

void AdsManagerCore::StartUp() {
    InitAllAds();
    InitVireoAd();
}

// The order matters for the banner: RequestBanner has to come before ShowBanner, which does
// nothing while there is no banner view. Clients that are not installed are passed over one by
// one, so the others still start.
void AdsManagerCore::InitAllAds() {
    RequestBanner();
    RequestInterstitial();
    InitLumen();
    if (auto events = service_.networks().events)
        events->setAutoCacheAds(true);
    InitVireoAd();
    ShowBanner();
    InitLumenRewardedVideo();
}

void AdsManagerCore::RequestBanner() {
    auto banner = service_.networks().banner;
    if (!banner)
        return;
    // One banner for the whole run: a later scene's manager loads a fresh ad into it.
    if (!service_.bannerView)
        service_.bannerView = banner->createBanner(BannerAndroidId, adsdk::AdSize::SmartBanner,
                                                   adsdk::AdPosition::Top);
    // Checked again because createBanner may have given nothing. An existing view keeps the id it
    // was made with; this manager's BannerAndroidId counts only when the view is created here.
    if (service_.bannerView)
        service_.bannerView->loadAd(banner->buildRequest());
}

void AdsManagerCore::RequestInterstitial() {
    auto banner = service_.networks().banner;
    if (!banner)
        return;
    auto ad = banner->createInterstitial(InterstitialAndroidId);
    // Stored before the null check, so the service lets go of the previous interstitial even when
    // no new one could be made.
    service_.interstitial = ad;
    if (!ad)
        return;
    ad->loadAd(banner->buildRequest());
    if (isHandleEvents)
        return;
    // This lambda captures this but is used only inside the function. What the ad keeps are the
    // functions from poster, which hold weak references.
    auto post = [this](const char* h) { return poster(service_.queue(), weak_from_this(), h); };
    // The event arguments arrive by reference and are copied into the queued work, since that work
    // runs after the network's call has returned. The other subscriptions here do the same.
    ad->OnAdLoaded.subscribe(
        [p = post("HandleOnAdLoaded")](adsdk::InterstitialAd&, const adsdk::AdEventArgs& a) {
            p([a](AdsManagerCore& me) { me.HandleOnAdLoaded(a); });
        });
    ad->OnAdFailedToLoad.subscribe(
        [p = post("HandleOnAdFailedToLoad")](adsdk::InterstitialAd&,
                                             const adsdk::AdFailedToLoadEventArgs& a) {
            p([a](AdsManagerCore& me) { me.HandleOnAdFailedToLoad(a); });
        });
    ad->OnAdOpening.subscribe(
        [p = post("HandleOnAdOpened")](adsdk::InterstitialAd&, const adsdk::AdEventArgs& a) {
            p([a](AdsManagerCore& me) { me.HandleOnAdOpened(a); });
        });
    ad->OnAdClosed.subscribe(
        [p = post("HandleOnAdClosed")](adsdk::InterstitialAd&, const adsdk::AdEventArgs& a) {
            p([a](AdsManagerCore& me) { me.HandleOnAdClosed(a); });
        });
    ad->OnAdLeavingApplication.subscribe([p = post("HandleOnAdLeavingApplication")](
                                             adsdk::InterstitialAd&, const adsdk::AdEventArgs& a) {
        p([a](AdsManagerCore& me) { me.HandleOnAdLeavingApplication(a); });
    });
    isHandleEvents = true;
}

void AdsManagerCore::ShowBanner() {
    if (service_.bannerView)
        service_.bannerView->show();
}

void AdsManagerCore::HideBanner() {
    if (service_.bannerView)
        service_.bannerView->hide();
}

void AdsManagerCore::DestroyAllAds() {
    // Dropping the handles lets a later start-up make a working banner and interstitial
    // instead of reusing destroyed ones.
    if (service_.bannerView) {
        // hide and destroy need the view, so the handle is dropped last. Until RequestBanner makes
        // a new one, ShowBanner and HideBanner do nothing.
        service_.bannerView->hide();
        service_.bannerView->destroy();
        service_.bannerView.reset();
    }
    if (service_.interstitial) {
        service_.interstitial->destroy();
        service_.interstitial.reset();
    }
}

// Requests a new interstitial whether or not one was shown, so a call that finds nothing loaded
// shows nothing but still prepares for a later call.
void AdsManagerCore::ShowInterstitial() {
    if (service_.interstitial && service_.interstitial->isLoaded())
        service_.interstitial->show();
    RequestInterstitial();
}

// Also called after each ShowLumen to preload the next ad, so start() is called repeatedly on the
// same client.
void AdsManagerCore::InitLumen() {
    if (auto lumen = service_.networks().incentive) {
        lumen->start();
        lumen->preloadInterstitial();
    }
}

void AdsManagerCore::InitLumenRewardedVideo() {
    if (auto lumen = service_.networks().incentive) {
        lumen->start();
        lumen->loadRewardedInterstitial();
    }
}

void AdsManagerCore::InitVireoAd() {
    if (auto video = service_.networks().video)
        video->initialize(VireoAd_AndroidId);
}

// The preload at the end runs even when nothing was ready, so an early call still helps a later
// one.
void AdsManagerCore::ShowLumen() {
    auto lumen = service_.networks().incentive;
    if (lumen && lumen->isInterstitialPreloaded())
        lumen->showInterstitial();
    InitLumen();
}

void AdsManagerCore::ShowVireoAd() {
    auto video = service_.networks().video;
    if (video && video->isReady())
        video->show();
    InitVireoAd();
}

// Does not check readiness itself; ShowLumen_vireo_RewardedVideo does so before calling it.
void AdsManagerCore::ShowLumenRewardedVideo() {
    if (auto lumen = service_.networks().incentive) {
        lumen->showRewardedInterstitial();
        lumen->loadRewardedInterstitial();
    }
}

void AdsManagerCore::ShowKestrel() {
    auto events = service_.networks().events;
    // Handlers go on before the show, so that answers to it can be heard. The flag keeps later
    // calls from adding a second set, which would log an answer twice.
    if (!isHandlleKestrelEvent) {
        SetKestrelEvents();
        isHandlleKestrelEvent = true;
    }
    if (events)
        events->showInterstitial(adsdk::kDefaultLocation);
}

void AdsManagerCore::SetKestrelEvents() {
    auto events = service_.networks().events;
    if (!events)
        return;
    auto post = [this](const char* h) { return poster(service_.queue(), weak_from_this(), h); };
    events->didInitialize.subscribe([p = post("didInitialize")](bool status) {
        p([status](AdsManagerCore& me) { me.didInitialize(status); });
    });
    events->didFailToLoadInterstitial.subscribe(
        [p = post("didFailToLoadInterstitial")](const adsdk::Location& l,
                                                adsdk::EventNetworkError e) {
            // The network gives the location first and the error second; the handler takes them
            // the other way round.
            p([l, e](AdsManagerCore& me) { me.didFailToLoadInterstitial(e, l); });
        });
    events->didDismissInterstitial.subscribe(
        [p = post("didDismissInterstitial")](const adsdk::Location& l) {
            p([l](AdsManagerCore& me) { me.didDismissInterstitial(l); });
        });
    events->didCloseInterstitial.subscribe(
        [p = post("didCloseInterstitial")](const adsdk::Location& l) {
            p([l](AdsManagerCore& me) { me.didCloseInterstitial(l); });
        });
    events->didClickInterstitial.subscribe(
        [p = post("didClickInterstitial")](const adsdk::Location& l) {
            p([l](AdsManagerCore& me) { me.didClickInterstitial(l); });
        });
    events->didCacheInterstitial.subscribe(
        [p = post("didCacheInterstitial")](const adsdk::Location& l) {
            p([l](AdsManagerCore& me) { me.didCacheInterstitial(l); });
        });
}

// Shows a video whose result comes back through the queue to HandleShowResult. With no video
// client it returns before a token is opened, and no listener is told anything.
void AdsManagerCore::ShowRewardedVideo_Vireo() {
    auto video = service_.networks().video;
    if (!video)
        return;
    std::shared_ptr<AdsResultQueue> queue = service_.queue();
    const unsigned long long token = queue->openToken();
    // The queued work carries this reference, so a strong one would make the queue own itself
    // through its own items.
    std::weak_ptr<AdsResultQueue> weakQueue = queue;
    adsdk::ShowOptions options;
    options.resultCallback = [p = poster(queue, weak_from_this(), "HandleShowResult"), weakQueue,
                              token](adsdk::ShowResult result) {
        p([weakQueue, token, result](AdsManagerCore& me) {
            // A network that repeats itself must not unlock twice.
            auto q = weakQueue.lock();
            // Claimed here and not in the network's callback, because tokens may be touched only
            // on the main thread. If token 7 is answered twice, two items are queued: the first
            // claims 7 and goes on, the second finds it taken and returns.
            if (!q || !q->claim(token))
                return;
            me.HandleShowResult(result);
        });
    };
    video->show(kRewardedPlacement, options);
}

void AdsManagerCore::HandleShowResult(adsdk::ShowResult result) {
    eng::Log& log = engine_.log();
    switch (result) {
    case adsdk::ShowResult::Failed:
        log.error("Video failed to show");
        break;
    case adsdk::ShowResult::Skipped:
        log.warning("Video was skipped - Do NOT reward the player");
        break;
    case adsdk::ShowResult::Finished:
        log.info("Video completed - Offer a reward to the player");
        // Written before videoEnded below, so a listener that reads the setting already sees the
        // unlock.
        engine_.settings().setString(keys::video_unlock, values::True);
        break;
    // A value outside the three known results is dropped: no log line, no unlock and no call to
    // the listeners.
    default:
        return;
    }
    // The level screens listen for the outcome: the reward (or the player told that no video
    // came) is theirs to give.
    service_.videoEnded(result);
}

void AdsManagerCore::ShowLumen_vireo_RewardedVideo() {
    auto lumen = service_.networks().incentive;
    auto video = service_.networks().video;
    // The incentive network is preferred and the video network is the fallback. With neither ready
    // the method returns early, so no coins are added.
    if (lumen && lumen->isRewardedInterstitialReady())
        ShowLumenRewardedVideo();
    else if (video && video->isReady())
        ShowVireoAd();
    else
        return;
    InitLumenRewardedVideo();
    InitVireoAd();
    eng::Settings& store = engine_.settings();
    // Adds 500 to the stored coins, for example 1200 to 1700, with the whole int range as limits.
    store.addInt(keys::Game_coins, kCoinsForAVideo, std::numeric_limits<int>::min(),
                 std::numeric_limits<int>::max());
}

// More than a query: when nothing is ready it asks both networks to load again, so a later call
// may get true. When something is ready it starts no loading.
bool AdsManagerCore::CheckRewardedVideoIsAvailable() {
    auto lumen = service_.networks().incentive;
    auto video = service_.networks().video;
    if (lumen && lumen->isRewardedInterstitialReady())
        return true;
    if (video && video->isReady())
        return true;
    InitLumenRewardedVideo();
    InitVireoAd();
    return false;
}

// openLink refuses an empty link or one that is not the game's own and logs that; its result is
// ignored here, as in the next two methods.
void AdsManagerCore::RateUs() {
    openLink(engine_, rateUsLink);
}
void AdsManagerCore::MoreApps() {
    openLink(engine_, moreAppsLink);
}
void AdsManagerCore::PrivacyPolicy() {
    openLink(engine_, privacyPolicyLink);
}

void AdsManagerCore::HandleOnAdLoaded(const adsdk::AdEventArgs& args) {
    engine_.log().info("Interstitialload success: " + args.toString());
}
void AdsManagerCore::HandleOnAdFailedToLoad(const adsdk::AdFailedToLoadEventArgs& args) {
    engine_.log().info("Interstitial Failed to load: " + args.message);
}
void AdsManagerCore::HandleOnAdOpened(const adsdk::AdEventArgs& args) {
    engine_.log().info("Interstitial opens/Clicked: " + args.toString());
}
// Only logs; the next interstitial is requested by ShowInterstitial, not on closing.
void AdsManagerCore::HandleOnAdClosed(const adsdk::AdEventArgs& args) {
    engine_.log().info("Interstitial closed: " + args.toString());
}
void AdsManagerCore::HandleOnAdLeavingApplication(const adsdk::AdEventArgs& args) {
    engine_.log().info("ad click caused the user to leave the application" + args.toString());
}
void AdsManagerCore::didInitialize(bool status) {
    engine_.log().info(std::string("didInitialize: ") + (status ? "True" : "False"));
}
void AdsManagerCore::didFailToLoadInterstitial(adsdk::EventNetworkError error,
                                               const std::string& location) {
    engine_.log().info(std::string("didFailToLoadInterstitial: ") + adsdk::errorName(error) +
                       " at location " + location);
}
void AdsManagerCore::didDismissInterstitial(const std::string& location) {
    engine_.log().info("didDismissInterstitial: " + location);
}
void AdsManagerCore::didCloseInterstitial(const std::string& location) {
    engine_.log().info("didCloseInterstitial: " + location);
}
void AdsManagerCore::didClickInterstitial(const std::string& location) {
    engine_.log().info("didClickInterstitial: " + location);
}
void AdsManagerCore::didCacheInterstitial(const std::string& location) {
    engine_.log().info("didCacheInterstitial: " + location);
}

} // namespace game
