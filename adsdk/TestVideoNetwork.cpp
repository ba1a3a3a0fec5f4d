/*
 * Simulates a video network that keeps a ready and a loading flag per placement name. initialize()
 * starts the first loads, both show() forms use up a ready placement, and the end of a shown video
 * loads that placement again. Only the form with options reports a result, through answer(), which
 * defers the callback to a later scheduler run. Scheduled loads and ad handlers hold weak
 * pointers, so they do nothing when the network no longer exists.
 */
#include "adsdk/TestVideoNetwork.h"

namespace adsdk {

void TestVideoNetwork::initialize(const std::string& gameId) {
    ++initializeCalls_;
    // The first call alone fixes the game id and starts loads; later ones are just counted.
    if (initialized_)
        return;
    initialized_ = true;
    gameId_ = gameId;
    load(kDefaultPlacement);
    load(kRewardedPlacement);
}

bool TestVideoNetwork::ready(const std::string& placement) const {
    auto it = placements_.find(placement);
    return it != placements_.end() && it->second.ready;
}

int TestVideoNetwork::shows(const std::string& placement) const {
    auto it = placements_.find(placement);
    return it == placements_.end() ? 0 : it->second.shows;
}

void TestVideoNetwork::load(const std::string& placement) {
    Placement& p = placements_[placement];
    if (p.ready || p.loading)
        return;
    p.loading = true;
    std::weak_ptr<TestVideoNetwork> self = weak_from_this();
    ctx_->scheduler.post(ctx_->options.readyDelaySeconds, [self, placement] {
        auto me = self.lock();
        if (!me)
            return;
        Placement& p = me->placements_[placement];
        p.loading = false;
        if (me->ctx_->options.fill == Fill::Ready)
            p.ready = true;
        else
            me->ctx_->note("video placement " + placement +
                           " has no ad: " + me->ctx_->loadFailure());
    });
}

void TestVideoNetwork::show() {
    if (!isReady())
        return;
    std::weak_ptr<TestVideoNetwork> self = weak_from_this();
    TestAd ad;
    ad.network = "video network";
    ad.title = "Test ad";
    ad.video = true;
    ad.onEnd = [self](AdEnding) {
        if (auto me = self.lock())
            me->load(kDefaultPlacement);
    };
    if (!ctx_->screen.show(std::move(ad), ctx_->now()))
        return;
    Placement& p = placements_[kDefaultPlacement];
    p.ready = false;
    ++p.shows;
    ctx_->note("video network shows " + std::string(kDefaultPlacement));
}

void TestVideoNetwork::show(const std::string& placementId, const ShowOptions& options) {
    Placement& p = placements_[placementId];
    // With the outcome set to Failed the answer comes before the ad reaches the screen, so a ready
    // placement stays ready and its show count does not change.
    if (!p.ready || ctx_->options.videoResult == VideoOutcome::Failed) {
        ctx_->note("video placement " + placementId + " could not be shown");
        answer(options, ShowResult::Failed);
        return;
    }
    std::weak_ptr<TestVideoNetwork> self = weak_from_this();
    TestAd ad;
    ad.network = "video network";
    ad.title = "Test ad";
    ad.video = true;
    ad.rewarded = true;
    ad.onEnd = [self, placementId, options](AdEnding ending) {
        auto me = self.lock();
        if (!me)
            return;
        // Finished needs both an ad that ran to completion and the matching configured outcome; a
        // video that plays out with videoResult set to Skipped still answers Skipped.
        ShowResult result = ShowResult::Skipped;
        if (ending == AdEnding::Completed &&
            me->ctx_->options.videoResult == VideoOutcome::Finished)
            result = ShowResult::Finished;
        me->answer(options, result);
        me->load(placementId);
    };
    // When the screen refuses the ad the caller still gets an answer, and the placement keeps its
    // ad for another try.
    if (!ctx_->screen.show(std::move(ad), ctx_->now())) {
        answer(options, ShowResult::Failed);
        return;
    }
    p.ready = false;
    ++p.shows;
    ctx_->note("video network shows " + placementId);
}

void TestVideoNetwork::answer(const ShowOptions& options, ShowResult result) {
    // Options without a callback are accepted; calling an empty std::function would throw.
    if (!options.resultCallback)
        return;
    // Never from inside the call that caused it.
    auto callback = options.resultCallback;
    ctx_->scheduler.post(0.0, [callback, result] { callback(result); });
}

} // namespace adsdk
