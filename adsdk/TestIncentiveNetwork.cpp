/*
 * Runs two independent ad slots, one per ad kind, through the same load and show code. A load
 * marks its slot ready after the delay, showAd uses that up, and nothing here loads again by
 * itself, so the caller must ask for each new ad.
 */
#include "adsdk/TestIncentiveNetwork.h"

#include <string>

namespace adsdk {

void TestIncentiveNetwork::start() {
    ++starts_;
    started_ = true;
}

void TestIncentiveNetwork::load(Slot& slot, const char* what) {
    // Counts each request, including those turned away below, so the figure can exceed the loads
    // really begun.
    ++slot.loads;
    if (!started_ || slot.ready || slot.loading)
        return;
    slot.loading = true;
    std::weak_ptr<TestIncentiveNetwork> self = weak_from_this();
    Slot* target = &slot; // a member of *this, alive while self is
    ctx_->scheduler.post(ctx_->options.readyDelaySeconds, [self, target, what] {
        auto me = self.lock();
        if (!me)
            return;
        target->loading = false;
        if (me->ctx_->options.fill == Fill::Ready)
            target->ready = true;
        else
            me->ctx_->note(std::string("incentive ") + what +
                           " has no ad: " + me->ctx_->loadFailure());
    });
}

void TestIncentiveNetwork::showAd(Slot& slot, const char* what) {
    if (!slot.ready)
        return;
    TestAd ad;
    ad.network = "incentive network";
    ad.title = "Test ad";
    if (!ctx_->screen.show(std::move(ad), ctx_->now()))
        return;
    slot.ready = false;
    ++slot.shows;
    ctx_->note(std::string("incentive network shows ") + what);
}

} // namespace adsdk
