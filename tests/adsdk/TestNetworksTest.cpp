/*
 * Checks the test ad networks without an engine, on a clock the tests advance by hand. Loads,
 * openings, endings and result callbacks are delayed work, so a test makes a request, steps the
 * clock past the delay and compares the recorded events with the expected list. Banner, video,
 * incentive and event networks belong to one TestAdNetworks and share one screen, which holds a
 * single ad at a time. The scheduler, the screen and the option parsers are also tested alone,
 * with exact times.
 */
#include "adsdk/TestAdNetworks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace adsdk;

namespace {

// Steps the networks' clock the way frames do, 1/60 s at a time.
struct AdsdkNetworks : ::testing::Test {
    TestNetworkOptions options;
    std::unique_ptr<TestAdNetworks> nets;
    double now = 0.0;
    // Options are handed over at construction, so a test that changes them calls make() again to
    // get networks that follow them. The clock in now runs on across the replacement.
    void make() { nets = std::make_unique<TestAdNetworks>(options); }
    void SetUp() override { make(); }
    void run(double seconds) {
        // The margin of 1e-9 absorbs the rounding error of adding 1/60 many times; without it a
        // sum just short of end would take one step too many.
        for (double end = now + seconds; now < end - 1e-9;) {
            now += 1.0 / 60.0;
            nets->advanceTo(now);
        }
    }
};

// Tasks due at the same time run in the order they were posted. One posted from inside a running
// task waits for the next advance even with no delay, so a task that keeps posting itself cannot
// trap advanceTo in a loop.
TEST(AdsdkScheduler, RunsInTimeOrderAndNeverInsideTheAdvanceThatPostedIt) {
    TestScheduler s;
    std::vector<std::string> seen;
    s.post(0.2, [&] { seen.push_back("late"); });
    s.post(0.1, [&] { seen.push_back("early"); });
    s.post(0.1, [&] {
        seen.push_back("early, posted second");
        s.post(0.0, [&] { seen.push_back("zero delay"); });
    });
    s.advanceTo(0.15);
    EXPECT_EQ(seen, (std::vector<std::string>{"early", "early, posted second"}));
    // Advancing to the same time again is enough: the zero-delay task was already due at 0.15, and
    // only the advance that posted it had to finish. The late one, due at 0.2, stays queued.
    s.advanceTo(0.15);
    EXPECT_EQ(seen.back(), "zero delay");
    s.advanceTo(1.0);
    EXPECT_EQ(seen.back(), "late");
    EXPECT_EQ(s.pending(), 0u);
}

TEST_F(AdsdkNetworks, InterstitialLoadsAfterTheDelayThenShowsOpensAndCloses) {
    auto ad = nets->banner().createInterstitial("unit-i");
    std::vector<std::string> events;
    ad->OnAdLoaded.subscribe(
        [&](InterstitialAd&, const AdEventArgs& a) { events.push_back("loaded " + a.toString()); });
    ad->OnAdOpening.subscribe(
        [&](InterstitialAd&, const AdEventArgs&) { events.push_back("opening"); });
    ad->OnAdClosed.subscribe(
        [&](InterstitialAd&, const AdEventArgs&) { events.push_back("closed"); });
    ad->loadAd(nets->banner().buildRequest());
    EXPECT_FALSE(ad->isLoaded());
    // The two runs bracket the load delay: nothing after 0.4 s, loaded by 0.6 s.
    run(0.4);
    EXPECT_TRUE(events.empty());
    run(0.2);
    ASSERT_EQ(events, (std::vector<std::string>{"loaded interstitial unit-i"}));
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    EXPECT_TRUE(nets->screen().showing());
    EXPECT_FALSE(ad->isLoaded()) << "a shown ad is used up";
    EXPECT_EQ(events.size(), 1u) << "opening comes in a later tick";
    // Half a second after the show the ad has opened and is still up; by 1.1 s it has closed by
    // itself.
    run(0.5);
    EXPECT_EQ(events.back(), "opening");
    run(0.6);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(nets->screen().showing());
}

TEST_F(AdsdkNetworks, InterstitialLoadFailureCarriesTheFillsMessage) {
    for (auto [fill, message] :
         {std::pair{Fill::Empty, "No fill"}, std::pair{Fill::Failing, "Network error"}}) {
        // The fill takes effect only through make(), so each round gets new networks and its own
        // ad.
        options.fill = fill;
        make();
        auto ad = nets->banner().createInterstitial("unit-i");
        std::vector<std::string> failures;
        ad->OnAdFailedToLoad.subscribe([&](InterstitialAd&, const AdFailedToLoadEventArgs& a) {
            failures.push_back(a.message);
        });
        ad->loadAd({});
        run(1.0);
        EXPECT_EQ(failures, (std::vector<std::string>{message}));
        EXPECT_FALSE(ad->isLoaded());
        // With nothing loaded, show leaves the screen empty.
        ad->show();
        EXPECT_FALSE(nets->screen().showing());
    }
}

// The load is still pending when destroy is called, so its later completion must find the ad gone
// and stay silent.
TEST_F(AdsdkNetworks, ADestroyedInterstitialRaisesNothing) {
    auto ad = nets->banner().createInterstitial("unit-i");
    int events = 0;
    ad->OnAdLoaded.subscribe([&](InterstitialAd&, const AdEventArgs&) { ++events; });
    ad->loadAd({});
    ad->destroy();
    run(1.0);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(ad->isLoaded());
}

TEST_F(AdsdkNetworks, BannerIsOnScreenOnlyOnceLoadedAndShown) {
    // createBanner returns the general banner type; the cast gives the test type, which
    // visibleBanner can be compared with.
    auto banner = std::static_pointer_cast<TestBannerView>(
        nets->banner().createBanner("unit-b", AdSize::SmartBanner, AdPosition::Top));
    // The show comes before the load on purpose: it is kept, and the banner turns visible when the
    // ad arrives.
    banner->show();
    banner->loadAd({});
    EXPECT_EQ(nets->banner().visibleBanner(), nullptr);
    run(1.0);
    EXPECT_EQ(nets->banner().visibleBanner(), banner);
    banner->hide();
    EXPECT_EQ(nets->banner().visibleBanner(), nullptr);
    // Shown again first, since after hide alone the last nullptr would say nothing about destroy.
    banner->show();
    banner->destroy();
    EXPECT_EQ(nets->banner().visibleBanner(), nullptr);
}

// One row of the outcome table: what the network has to offer, how a video played to its end is
// set to turn out, whether the test closes it first, and the one answer the game must get.
struct VideoCase {
    Fill fill;
    VideoOutcome configured;
    bool closeEarly;
    ShowResult expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing row in words
// instead of raw bytes.
void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << fillName(c.fill) << " " << videoOutcomeName(c.configured)
        << (c.closeEarly ? " closed early" : "");
}

class AdsdkRewardedVideo : public ::testing::TestWithParam<VideoCase> {};

// Builds its own networks from the row, because the parameterised fixture has none. Every row,
// including those with no ad to show, must answer exactly once and not from inside show, so a
// caller can finish its own work before the callback runs.
TEST_P(AdsdkRewardedVideo, AnswersOnceInALaterTick) {
    const VideoCase& c = GetParam();
    TestNetworkOptions options;
    options.fill = c.fill;
    options.videoResult = c.configured;
    TestAdNetworks nets(options);
    double now = 0;
    auto step = [&](double s) {
        for (double end = now + s; now < end - 1e-9;)
            nets.advanceTo(now += 1.0 / 60.0);
    };
    nets.video().initialize("game");
    step(1.0);
    std::vector<ShowResult> results;
    ShowOptions o;
    o.resultCallback = [&](ShowResult r) { results.push_back(r); };
    nets.video().show("rewardedVideo", o);
    EXPECT_TRUE(results.empty()) << "never from inside show";
    if (c.closeEarly) {
        // 0.2 s is well inside the video's running time, so the close cuts it short.
        step(0.2);
        nets.screen().close(now);
    }
    // Runs far past the end of the video, so a second answer would show up in results as well.
    step(3.0);
    EXPECT_EQ(results, (std::vector<ShowResult>{c.expected}));
    EXPECT_FALSE(nets.screen().showing());
}

// The configured outcome counts only for a video that loads and plays out. Closing early turns a
// configured Finished into Skipped, and without a fill the answer is Failed whatever was
// configured.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsdkRewardedVideo,
    ::testing::Values(VideoCase{Fill::Ready, VideoOutcome::Finished, false, ShowResult::Finished},
                      VideoCase{Fill::Ready, VideoOutcome::Skipped, false, ShowResult::Skipped},
                      VideoCase{Fill::Ready, VideoOutcome::Failed, false, ShowResult::Failed},
                      VideoCase{Fill::Ready, VideoOutcome::Finished, true, ShowResult::Skipped},
                      VideoCase{Fill::Empty, VideoOutcome::Finished, false, ShowResult::Failed},
                      VideoCase{Fill::Failing, VideoOutcome::Finished, false, ShowResult::Failed}));

TEST_F(AdsdkNetworks, VideoPlacementsLoadAgainAfterAShowAndInitializeTwiceChangesNothing) {
    nets->video().initialize("game-1");
    nets->video().initialize("game-2");
    EXPECT_EQ(nets->video().gameId(), "game-1");
    EXPECT_FALSE(nets->video().isReady());
    run(0.6);
    ASSERT_TRUE(nets->video().isReady());
    // Called without a name, show uses the placement "video", as the count two lines down proves.
    nets->video().show();
    EXPECT_FALSE(nets->video().isReady());
    EXPECT_EQ(nets->video().shows("video"), 1);
    run(1.1);
    EXPECT_FALSE(nets->screen().showing());
    // The placement loads again without being asked: 1.1 s for the ad to end and 0.6 s more make
    // it ready.
    run(0.6);
    EXPECT_TRUE(nets->video().isReady());
}

TEST_F(AdsdkNetworks, OnlyOneAdIsOnScreenAtATime) {
    nets->video().initialize("game");
    nets->incentive().start();
    nets->incentive().preloadInterstitial();
    run(1.0);
    // The video takes the screen first, so the interstitial right after it is refused and keeps
    // its preloaded ad.
    nets->video().show();
    nets->incentive().showInterstitial();
    EXPECT_EQ(nets->screen().shownCount(), 1);
    EXPECT_TRUE(nets->incentive().isInterstitialPreloaded()) << "not used up by a refused show";
    std::vector<ShowResult> results;
    ShowOptions o;
    o.resultCallback = [&](ShowResult r) { results.push_back(r); };
    nets->video().show("rewardedVideo", o);
    run(0.1);
    // A refused video show still answers, with Failed in a later tick, so a game waiting for the
    // callback is not left hanging.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
}

TEST_F(AdsdkNetworks, IncentiveAdsNeedAStartedClientAndAreUsedUpByAShow) {
    // A preload before start is dropped, not queued: a second later nothing is loaded, and it has
    // to be asked for again after start.
    nets->incentive().preloadInterstitial();
    run(1.0);
    EXPECT_FALSE(nets->incentive().isInterstitialPreloaded());
    nets->incentive().start();
    nets->incentive().preloadInterstitial();
    nets->incentive().loadRewardedInterstitial();
    run(1.0);
    EXPECT_TRUE(nets->incentive().isInterstitialPreloaded());
    ASSERT_TRUE(nets->incentive().isRewardedInterstitialReady());
    nets->incentive().showRewardedInterstitial();
    EXPECT_FALSE(nets->incentive().isRewardedInterstitialReady());
    EXPECT_EQ(nets->incentive().rewardedShows(), 1);
}

TEST_F(AdsdkNetworks, EventNetworkInitialisesCachesShowsAndCachesAgain) {
    std::vector<std::string> events;
    EventNetwork& ev = nets->events();
    ev.didInitialize.subscribe([&](bool ok) { events.push_back(ok ? "init true" : "init false"); });
    ev.didCacheInterstitial.subscribe([&](const Location& l) { events.push_back("cached " + l); });
    ev.didDismissInterstitial.subscribe(
        [&](const Location& l) { events.push_back("dismissed " + l); });
    ev.didCloseInterstitial.subscribe([&](const Location& l) { events.push_back("closed " + l); });
    ev.didClickInterstitial.subscribe([&](const Location& l) { events.push_back("clicked " + l); });
    ev.didFailToLoadInterstitial.subscribe([&](const Location& l, EventNetworkError e) {
        events.push_back(std::string("failed ") + errorName(e) + " " + l);
    });
    // Nothing is cached yet, so this show fails with NoAdFound, and that is the first event
    // recorded, ahead of the initialisation.
    ev.showInterstitial(kDefaultLocation);
    ev.setAutoCacheAds(true);
    run(1.2);
    EXPECT_EQ(events, (std::vector<std::string>{"failed NoAdFound Default", "init true",
                                                "cached Default"}));
    events.clear();
    ev.showInterstitial(kDefaultLocation);
    // Click and close are reported in a fixed order: clicked, dismissed, closed. Automatic caching
    // then fetches a replacement, hence the second "cached Default".
    nets->screen().click();
    nets->screen().close(now);
    run(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked Default", "dismissed Default",
                                                "closed Default", "cached Default"}));
}

TEST_F(AdsdkNetworks, EventNetworkWithoutFillReportsTheErrorByName) {
    options.fill = Fill::Failing;
    make();
    std::vector<std::string> events;
    nets->events().didInitialize.subscribe(
        [&](bool ok) { events.push_back(ok ? "true" : "false"); });
    nets->events().setAutoCacheAds(true);
    run(2.0);
    // Initialisation reports false once and is not repeated within the 2 s.
    EXPECT_EQ(events, (std::vector<std::string>{"false"}));
    EXPECT_STREQ(errorName(EventNetworkError::NetworkFailure), "NetworkFailure");
}

// With a duration of 5 s the video closed at 1 s ends as ClosedEarly, while the plain ad closed
// half a second in counts as Completed. The video shown again at 3 s completes at exactly 8 s, so
// the end time itself belongs to the finished ad.
TEST(AdsdkScreen, ClosingAVideoEarlyIsASkipButAnInterstitialJustCloses) {
    TestAdScreen screen;
    screen.setDuration(5.0);
    std::vector<AdEnding> ends;
    std::vector<bool> visibility;
    screen.setVisibilityListener([&](bool up) { visibility.push_back(up); });
    TestAd video;
    video.video = true;
    video.onEnd = [&](AdEnding e) { ends.push_back(e); };
    ASSERT_TRUE(screen.show(video, 0.0));
    // The second show is refused while the first is up and tells the listener nothing, which is
    // why visibility holds just three true and false pairs.
    EXPECT_FALSE(screen.show(video, 0.0));
    EXPECT_DOUBLE_EQ(screen.remaining(1.0), 4.0);
    screen.close(1.0);
    TestAd plain;
    plain.onEnd = [&](AdEnding e) { ends.push_back(e); };
    screen.show(plain, 2.0);
    screen.close(2.5);
    screen.show(video, 3.0);
    screen.advanceTo(8.0);
    EXPECT_EQ(ends, (std::vector<AdEnding>{AdEnding::ClosedEarly, AdEnding::Completed,
                                           AdEnding::Completed}));
    EXPECT_EQ(visibility, (std::vector<bool>{true, false, true, false, true, false}));
}

// The words are lower case and matched exactly, so "Ready" and the empty string are refused. The
// loop makes sure that each fill's printed name parses back to the same fill.
TEST(AdsdkOptions, ParsesTheCommandLineWords) {
    Fill f{};
    VideoOutcome v{};
    EXPECT_TRUE(parseFill("empty", f));
    EXPECT_EQ(f, Fill::Empty);
    EXPECT_FALSE(parseFill("Ready", f));
    EXPECT_TRUE(parseVideoOutcome("skipped", v));
    EXPECT_EQ(v, VideoOutcome::Skipped);
    EXPECT_FALSE(parseVideoOutcome("", v));
    for (Fill x : {Fill::Ready, Fill::Empty, Fill::Failing}) {
        ASSERT_TRUE(parseFill(fillName(x), f));
        EXPECT_EQ(f, x);
    }
}

} // namespace
