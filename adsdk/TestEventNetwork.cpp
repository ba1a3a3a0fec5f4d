/*
 * Simulates an interstitial network whose replies arrive as events fired from scheduled work.
 * boot() posts the start-up answer, cache() posts the load answer for one location, and
 * showInterstitial() hands a cached ad to the shared screen, whose end starts the next cache when
 * automatic caching is on. The per-location slots carry the state between these steps. Posted work
 * and ad handlers hold only weak pointers, so they do nothing once the network is gone.
 */
#include "adsdk/TestEventNetwork.h"

namespace adsdk {

void TestEventNetwork::boot() {
    std::weak_ptr<TestEventNetwork> self = weak_from_this();
    ctx_->scheduler.post(ctx_->options.readyDelaySeconds, [self] {
        auto me = self.lock();
        if (!me)
            return;
        const bool ok = me->ctx_->options.fill != Fill::Failing;
        // Set before the event goes out, so that a handler calling setAutoCacheAds(true) can start
        // a cache; the call below then finds that slot loading and returns.
        me->initialized_ = ok;
        me->didInitialize.fire(ok);
        if (ok && me->autoCache_)
            me->cache(kDefaultLocation);
    });
}

void TestEventNetwork::setAutoCacheAds(bool on) {
    autoCache_ = on;
    if (on && initialized_)
        cache(kDefaultLocation);
}

bool TestEventNetwork::cached(const Location& location) const {
    auto it = slots_.find(location);
    return it != slots_.end() && it->second.cached;
}

void TestEventNetwork::cache(const Location& location) {
    Slot& slot = slots_[location];
    // Allows one request per location at a time, and none while an ad is waiting.
    if (slot.cached || slot.loading)
        return;
    slot.loading = true;
    std::weak_ptr<TestEventNetwork> self = weak_from_this();
    ctx_->scheduler.post(ctx_->options.readyDelaySeconds, [self, location] {
        auto me = self.lock();
        if (!me)
            return;
        Slot& slot = me->slots_[location];
        // Cleared before an event fires, so that a handler reacting to a failed load can start a
        // new one.
        slot.loading = false;
        switch (me->ctx_->options.fill) {
        case Fill::Ready:
            slot.cached = true;
            me->didCacheInterstitial.fire(location);
            break;
        case Fill::Empty:
            me->didFailToLoadInterstitial.fire(location, EventNetworkError::NoAdFound);
            break;
        case Fill::Failing:
            me->didFailToLoadInterstitial.fire(location, EventNetworkError::NetworkFailure);
            break;
        }
    });
}

void TestEventNetwork::showInterstitial(const Location& location) {
    std::weak_ptr<TestEventNetwork> self = weak_from_this();
    Slot& slot = slots_[location];
    if (!slot.cached) {
        // Even a zero delay waits for a later advance, so the failure event never arrives inside
        // this call.
        ctx_->scheduler.post(0.0, [self, location] {
            if (auto me = self.lock())
                me->didFailToLoadInterstitial.fire(location, EventNetworkError::NoAdFound);
        });
        if (autoCache_ && initialized_)
            cache(location);
        return;
    }
    TestAd ad;
    ad.network = "event network";
    ad.title = "Test ad";
    ad.onEnd = [self, location](AdEnding) {
        auto me = self.lock();
        if (!me)
            return;
        me->didDismissInterstitial.fire(location);
        me->didCloseInterstitial.fire(location);
        if (me->autoCache_)
            me->cache(location);
    };
    ad.onClick = [self, location] {
        if (auto me = self.lock())
            me->didClickInterstitial.fire(location);
    };
    // A refused show leaves the slot cached, so the same ad can be offered again.
    if (!ctx_->screen.show(std::move(ad), ctx_->now()))
        return;
    slot.cached = false;
    ++shows_;
    ctx_->note("event network shows interstitial at " + location);
}

} // namespace adsdk
