/*
 * Runs the ads manager inside the menu scene and judges it by what reaches the ad networks: their
 * call counters, the engine log and the saved values. A test first sets its options, then calls
 * start(), which loads the menu and runs one frame, so requests are out but unanswered; a further
 * run of about a second lets them complete. The counters and the log keep adding up for the whole
 * test, across scene changes too, so later expectations include the start-up calls.
 */
#include "../menu/MenuFixture.h"

#include "engine/platform/Platform.h"

using namespace menutest;
using eng::LogLevel;

namespace {

struct AdsManagerTest : MenuTest {
    void SetUp() override { MenuTest::SetUp(); }
    // One frame only, so a test can look at the state between asking for ads and getting them.
    // Running longer here would break the tests that expect nothing to be loaded yet.
    void start() {
        loadMenu();
        run(kFrame);
    }
    std::size_t infoLines(const std::string& text) {
        return engine.log().count(LogLevel::Info, text);
    }
    // The network lists its banners as weak references, so an expired entry is a banner that has
    // been let go. Counting this way keeps none of them alive.
    std::size_t liveBanners() {
        std::size_t n = 0;
        for (auto& b : nets->banner().banners())
            n += !b.expired();
        return n;
    }
};

// The scene is applied by hand and no frame is run, so the instance found here must come from
// creating the manager, not from a later start.
TEST_F(AdsManagerTest, CreationPublishesTheInstanceAndStartsTheBannerClientBeforeAnyStart) {
    engine.scenes().load("MainMenu");
    engine.applyPendingScene();
    installAds();
    ASSERT_TRUE(game::AdsManager::instance(engine));
    EXPECT_EQ(game::AdsManager::instance(engine).get(), &menu.ads->core());
    EXPECT_EQ(game::AdsManager::instance(engine)->moreAppsLink, "https://example.com/games");
}

TEST_F(AdsManagerTest, StartUpAsksEveryNetworkForAdsAndShowsTheBanner) {
    start();
    EXPECT_EQ(nets->banner().starts(), 1);
    EXPECT_EQ(nets->banner().appId(), "app-id");
    ASSERT_EQ(nets->banner().banners().size(), 1u);
    // The locked pointer is held to the end of the test, so the same banner can be checked again
    // after the loads finish.
    auto banner = nets->banner().banners()[0].lock();
    EXPECT_EQ(banner->adUnitId(), "banner-unit");
    EXPECT_EQ(banner->size(), adsdk::AdSize::SmartBanner);
    EXPECT_EQ(banner->position(), adsdk::AdPosition::Top);
    EXPECT_EQ(banner->loadRequests(), 1);
    EXPECT_TRUE(banner->visible());
    ASSERT_EQ(nets->banner().interstitials().size(), 1u);
    EXPECT_EQ(nets->banner().interstitials()[0].lock()->adUnitId(), "interstitial-unit");
    // Starts and loads are counted apart: two starts go with a single interstitial load and a
    // single rewarded load.
    EXPECT_EQ(nets->incentive().starts(), 2);
    EXPECT_EQ(nets->incentive().interstitialLoads(), 1);
    EXPECT_EQ(nets->incentive().rewardedLoads(), 1);
    EXPECT_TRUE(nets->events().autoCache());
    EXPECT_EQ(nets->video().initializeCalls(), 2);
    EXPECT_EQ(nets->video().gameId(), "video-game");
    run(1.0f);
    EXPECT_TRUE(banner->onScreen());
    EXPECT_EQ(infoLines("Interstitialload success: interstitial interstitial-unit"), 1u);
    EXPECT_TRUE(menu.ads->core().handlesInterstitialEvents());
}

TEST_F(AdsManagerTest, ANewerManagerTakesOverReusesTheBannerAndSubscribesItsOwnHandlers) {
    gameplayWithAds = true;
    start();
    run(1.0f);
    // Has to be weak: a shared pointer held here would itself keep the old manager alive and the
    // expiry check below would fail.
    std::weak_ptr<game::AdsManagerCore> first = menu.ads->core().shared_from_this();
    engine.scenes().load("Game_Play");
    run(kFrame * 2);
    ASSERT_NE(gameplayAds, nullptr);
    EXPECT_EQ(game::AdsManager::instance(engine).get(), &gameplayAds->core());
    EXPECT_TRUE(first.expired()) << "the replaced manager is let go";
    // Counted over both managers: one start from the menu's and one from the gameplay scene's. In
    // the same way the banner's load requests go from 1 to 2 and the video network's initialize
    // calls from 2 to 4.
    EXPECT_EQ(nets->banner().starts(), 2);
    EXPECT_EQ(nets->banner().appId(), "app-2");
    EXPECT_EQ(nets->banner().banners().size(), 1u) << "one banner for the whole run";
    EXPECT_EQ(nets->banner().banners()[0].lock()->loadRequests(), 2);
    // The reused banner keeps the first manager's ad unit, although the app id is by now the
    // second one's.
    EXPECT_EQ(nets->banner().banners()[0].lock()->adUnitId(), "banner-unit");
    run(1.0f);
    EXPECT_EQ(infoLines("Interstitialload success: interstitial interstitial-unit-2"), 1u);
    EXPECT_EQ(nets->video().initializeCalls(), 4);
}

TEST_F(AdsManagerTest, TheInstanceOutlivesItsSceneUntilTheEngineGoes) {
    start();
    run(1.0f);
    // gameplayWithAds is not set in this test, so the new scene brings no manager to replace the
    // first one.
    engine.scenes().load("Game_Play");
    run(kFrame);
    ASSERT_TRUE(game::AdsManager::instance(engine));
    EXPECT_EQ(game::AdsManager::instance(engine)->rateUsLink,
              "market://details?id=com.airportparking.game");
    game::AdsManager::instance(engine)->ShowInterstitial();
    EXPECT_TRUE(nets->screen().showing());
    run(2.0f);
    EXPECT_EQ(infoLines("Interstitial closed: interstitial interstitial-unit"), 1u)
        << "the dead scene's manager still hears its interstitial";
    {
        eng::Engine other;
        EXPECT_FALSE(game::AdsManager::instance(other)) << "a new engine starts with none";
        EXPECT_TRUE(game::AdsManager::instance(engine)) << "another engine changes nothing";
    }
}

// Needs no scene or networks: a default handle reads as false, and going through its arrow throws
// instead of following a null pointer.
TEST(AdsManagerInstance, ReadsAsNotSetWithoutAManagerAndUsingItRaises) {
    game::AdsInstance none;
    EXPECT_FALSE(none);
    EXPECT_THROW(none->ShowVireoAd(), eng::MissingReference);
}

TEST_F(AdsManagerTest, ShowInterstitialShowsOnlyALoadedOneAndAlwaysRequestsTheNext) {
    start();
    menu.ads->ShowInterstitial();
    EXPECT_FALSE(nets->screen().showing()) << "not loaded yet";
    // Start-up creates the first interstitial and this refused show the second. The successful
    // show below makes it three.
    EXPECT_EQ(nets->banner().interstitialsCreated(), 2);
    run(1.0f);
    menu.ads->ShowInterstitial();
    EXPECT_TRUE(nets->screen().showing());
    EXPECT_EQ(nets->banner().interstitialsCreated(), 3) << "the next one loads at once";
    run(2.0f);
    EXPECT_FALSE(nets->screen().showing());
    EXPECT_FALSE(engine.log().contains("Interstitial opens/Clicked"))
        << "only the first interstitial carries the handlers, and it was never shown";
}

TEST_F(AdsManagerTest, InterstitialHandlersLogTheirEventsWithTheirTexts) {
    start();
    run(1.0f);
    ASSERT_TRUE(nets->banner().interstitials()[0].lock()->isLoaded());
    // Show the very interstitial that holds this manager's handlers.
    nets->banner().interstitials()[0].lock()->show();
    run(0.2f);
    nets->screen().click();
    // Closes the ad by hand at the current unscaled time, so the test need not wait for it to end
    // by itself. The short runs around it give the events frames to arrive in.
    nets->screen().close(engine.time().unscaledTime());
    run(0.2f);
    EXPECT_EQ(infoLines("Interstitialload success: interstitial interstitial-unit"), 1u);
    EXPECT_EQ(infoLines("Interstitial opens/Clicked: interstitial interstitial-unit"), 1u);
    EXPECT_EQ(
        infoLines(
            "ad click caused the user to leave the applicationinterstitial interstitial-unit"),
        1u);
    EXPECT_EQ(infoLines("Interstitial closed: interstitial interstitial-unit"), 1u);
}

TEST_F(AdsManagerTest, AFailedInterstitialLoadIsOnlyLogged) {
    // Must be set before start(), whose single frame already sends the load requests.
    adOptions.fill = adsdk::Fill::Failing;
    start();
    run(1.0f);
    EXPECT_EQ(infoLines("Interstitial Failed to load: Network error"), 1u);
    menu.ads->ShowInterstitial();
    EXPECT_FALSE(nets->screen().showing());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(AdsManagerTest, ShowVireoAdShowsAReadyVideoAndInitialisesEitherWay) {
    start();
    menu.ads->ShowVireoAd();
    EXPECT_FALSE(nets->screen().showing());
    // Two calls come from start-up and the third from the show that found no video. The real show
    // below adds the fourth, so both branches initialise.
    EXPECT_EQ(nets->video().initializeCalls(), 3);
    run(1.0f);
    menu.ads->ShowVireoAd();
    EXPECT_EQ(nets->video().shows("video"), 1);
    EXPECT_EQ(nets->video().initializeCalls(), 4);
}

TEST_F(AdsManagerTest, ShowLumenShowsAPreloadedInterstitialAndPreloadsAgain) {
    start();
    menu.ads->ShowLumen();
    EXPECT_EQ(nets->incentive().interstitialShows(), 0);
    run(1.0f);
    menu.ads->ShowLumen();
    EXPECT_EQ(nets->incentive().interstitialShows(), 1);
    // Two starts at start-up plus one for each ShowLumen call, whether or not it had an ad to
    // show.
    EXPECT_EQ(nets->incentive().starts(), 4);
    run(2.0f);
    EXPECT_TRUE(nets->incentive().isInterstitialPreloaded());
}

TEST_F(AdsManagerTest, CoinsForAVideoNeedAReadyVideoAndAreGrantedWhenItStarts) {
    adOptions.fill = adsdk::Fill::Empty;
    start();
    run(1.0f);
    // Baselines are taken after start-up has settled, so any difference below can only come from
    // the reward call.
    const int loads = nets->incentive().rewardedLoads();
    const int inits = nets->video().initializeCalls();
    store().setInt(keys::Game_coins, 100);
    menu.ads->ShowLumen_vireo_RewardedVideo();
    EXPECT_EQ(store().getInt(keys::Game_coins), 100);
    EXPECT_EQ(nets->incentive().rewardedLoads(), loads) << "nothing reloaded";
    EXPECT_EQ(nets->video().initializeCalls(), inits);
    EXPECT_FALSE(nets->screen().showing());
}

TEST_F(AdsManagerTest, CoinsForAVideoPreferTheIncentiveNetworkThenTheVideoNetwork) {
    // A skipped video is the telling case: coins that depended on the result would not be paid
    // here.
    adOptions.videoResult = adsdk::VideoOutcome::Skipped;
    start();
    run(1.0f);
    menu.ads->ShowLumen_vireo_RewardedVideo();
    EXPECT_EQ(store().getInt(keys::Game_coins), 500) << "granted at once";
    EXPECT_EQ(nets->incentive().rewardedShows(), 1);
    EXPECT_EQ(nets->video().shows("video"), 0);
    // No frame runs between this close and the next call, so the incentive network has had no time
    // to reload and the choice falls to the video network.
    nets->screen().close(engine.time().unscaledTime());
    // The incentive network's next ad is still loading; the video network has one.
    menu.ads->ShowLumen_vireo_RewardedVideo();
    EXPECT_EQ(store().getInt(keys::Game_coins), 1000);
    EXPECT_EQ(nets->video().shows("video"), 1);
    run(3.0f);
    EXPECT_EQ(store().getInt(keys::Game_coins), 1000) << "the outcome plays no part";
}

TEST_F(AdsManagerTest, CheckRewardedVideoIsAvailableAsksBothNetworksToLoadWhenNothingIsReady) {
    start();
    EXPECT_FALSE(menu.ads->CheckRewardedVideoIsAvailable());
    // One load from start-up and one from the failed check. The successful check below leaves it
    // at 2, so asking while a video is ready requests nothing.
    EXPECT_EQ(nets->incentive().rewardedLoads(), 2);
    EXPECT_EQ(nets->video().initializeCalls(), 3);
    run(1.0f);
    EXPECT_TRUE(menu.ads->CheckRewardedVideoIsAvailable());
    EXPECT_EQ(nets->incentive().rewardedLoads(), 2);
}

TEST_F(AdsManagerTest, ShowKestrelSubscribesOnceAndLogsTheEventNetwork) {
    start();
    menu.ads->ShowKestrel(); // before the network is up: nothing cached yet
    menu.ads->ShowKestrel();
    // Both calls above went through the subscribing code. A second subscription would log each
    // later event twice, for example didInitialize with a count of 2.
    EXPECT_EQ(nets->events().didCacheInterstitial.subscribers(), 1u);
    EXPECT_TRUE(menu.ads->core().handlesKestrelEvents());
    run(1.0f);
    // One failure for each of the two early calls.
    EXPECT_EQ(infoLines("didFailToLoadInterstitial: NoAdFound at location Default"), 2u);
    EXPECT_EQ(infoLines("didInitialize: True"), 1u);
    EXPECT_EQ(infoLines("didCacheInterstitial: Default"), 1u);
    menu.ads->ShowKestrel();
    nets->screen().click();
    run(2.0f);
    EXPECT_EQ(infoLines("didClickInterstitial: Default"), 1u);
    EXPECT_EQ(infoLines("didDismissInterstitial: Default"), 1u);
    EXPECT_EQ(infoLines("didCloseInterstitial: Default"), 1u);
    // The first ad was cached at start-up and the second after the first was shown.
    EXPECT_EQ(infoLines("didCacheInterstitial: Default"), 2u);
}

TEST_F(AdsManagerTest, TheEventNetworkReportsAFailedStart) {
    adOptions.fill = adsdk::Fill::Failing;
    start();
    // Called before the network reports back, because this call subscribes the handlers that log
    // the result.
    menu.ads->ShowKestrel();
    run(1.0f);
    EXPECT_EQ(infoLines("didInitialize: False"), 1u);
}

TEST_F(AdsManagerTest, DestroyAllAdsLetsTheNextStartUpMakeAWorkingBanner) {
    // Cleared first, so the pointer used after start() can only be the one set by this load.
    menu.ads = nullptr;
    start();
    menu.ads->ShowBanner();
    menu.ads->DestroyAllAds();
    // Hiding would not be enough: the banner object itself must be gone.
    EXPECT_EQ(liveBanners(), 0u);
    menu.ads->ShowBanner(); // no banner: nothing happens
    menu.ads->HideBanner();
    menu.ads->ShowInterstitial();
    EXPECT_EQ(errors(), 0u);
    menu.ads->InitAllAds();
    run(1.0f);
    EXPECT_NE(nets->banner().visibleBanner(), nullptr);
}

TEST_F(AdsManagerTest, TheLinksOpenThroughThePlatform) {
    // Registered before the menu loads. It shares the engine's log, which is where the opened
    // links are read back.
    engine.addService(
        std::shared_ptr<eng::Platform>(eng::Platform::create({.headless = true}, engine.log())));
    start();
    menu.ads->RateUs();
    menu.ads->MoreApps();
    menu.ads->PrivacyPolicy();
    EXPECT_EQ(infoLines("open url: market://details?id=com.airportparking.game"), 1u);
    EXPECT_EQ(infoLines("open url: https://example.com/games"), 1u);
    EXPECT_EQ(infoLines("open url: https://example.com/privacy"), 1u);
}

// A video network that answers every show twice, once at once and once a little later.
class EchoingVideoNetwork : public adsdk::VideoNetwork {
  public:
    // Keeps the callback of each show that has options, so the test can answer the same show again
    // later.
    std::vector<std::function<void(adsdk::ShowResult)>> pending;
    void initialize(const std::string&) override {}
    bool isReady() const override { return true; }
    void show() override {}
    void show(const std::string&, const adsdk::ShowOptions& options) override {
        // Answers before show() has returned, the case in which acting at once would run the
        // reward inside the caller's own click.
        options.resultCallback(adsdk::ShowResult::Finished);
        pending.push_back(options.resultCallback);
    }
};

TEST_F(AdsManagerTest, AShowsResultIsActedOnOnceAndNeverInsideTheShow) {
    store().setString(keys::Mode, "car");
    store().setInt(keys::Car_number, 1);
    start();
    auto echo = std::make_shared<EchoingVideoNetwork>();
    // Swapped in after start(), so start-up used the ordinary networks and only the later show
    // reaches this one.
    engine.service<adsdk::AdNetworks>()->video = echo;
    mm().Level_select->setActive(true);
    run(kFrame);
    menu.carLocks->LockClicked(menu.carLocks->LevelLock[3]);
    EXPECT_EQ(store().getString(keys::video_unlock), "false") << "answers wait for the next frame";
    EXPECT_TRUE(menu.carLocks->LevelLock[3]->activeSelf());
    run(kFrame);
    EXPECT_FALSE(menu.carLocks->LevelLock[3]->activeSelf());
    // Put back by hand so that a repeated answer, if acted on, would be seen hiding it a second
    // time.
    menu.carLocks->LevelLock[3]->setActive(true);
    for (auto& callback : echo->pending)
        callback(adsdk::ShowResult::Finished);
    run(kFrame);
    EXPECT_TRUE(menu.carLocks->LevelLock[3]->activeSelf()) << "the repeat is dropped";
    EXPECT_EQ(infoLines("Video completed - Offer a reward to the player"), 1u);
}

TEST_F(AdsManagerTest, AnAnswerForAReplacedManagerIsDropped) {
    gameplayWithAds = true;
    start();
    run(1.0f);
    menu.ads->ShowRewardedVideo_Vireo();
    // The scene changes before the video has answered. Three seconds then leave time for the
    // answer to arrive, with the new manager already in place.
    engine.scenes().load("Game_Play");
    run(3.0f);
    EXPECT_NE(gameplayAds, nullptr);
    EXPECT_EQ(infoLines("Video completed - Offer a reward to the player"), 0u);
    EXPECT_EQ(store().getString(keys::video_unlock), "");
}

} // namespace
