/*
 * Keeps the ad state that scenes share and runs the networks' queued answers. Networks post to the
 * queue, beginFrame drains it, and a video's result then goes from the core through videoEnded to
 * the listeners.
 */
#include "game/ads/AdsService.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/MissingReference.h"

namespace game {

AdsService& AdsService::of(eng::Engine& engine) {
    if (auto* s = engine.service<AdsService>())
        return *s;
    AdsService& s = engine.addService(std::make_shared<AdsService>(engine));
    // Without this registration beginFrame would not be called and queued answers would stay
    // waiting.
    engine.addSystem(&s);
    return s;
}

AdsService::AdsService(eng::Engine& engine) : engine_(engine) {}

adsdk::AdNetworks AdsService::networks() const {
    if (auto* n = engine_.service<adsdk::AdNetworks>())
        return *n;
    return {};
}

void AdsService::drain() {
    // take() empties the queue first, so work posted while these items run waits for the next
    // drain.
    for (AdsResultQueue::Item& item : queue_->take()) {
        // An answer is a callback like any other: a failure is logged and the game goes on.
        try {
            item.work();
        } catch (const eng::MissingReference& m) {
            engine_.log().error(std::string("MissingReference in AdsManager.") + item.handler +
                                ": field '" + m.field() + "' " + m.detail());
        } catch (const std::exception& e) {
            engine_.log().error(std::string("Exception in AdsManager.") + item.handler + ": " +
                                e.what());
        }
    }
}

void AdsService::listenForVideos(eng::Component& owner, VideoListener listener) {
    // Keeps one listener per owner: registering again replaces the old one and moves it to the
    // end.
    stopListening(owner);
    videoListeners_.emplace_back(eng::Ref<eng::Component>(&owner), std::move(listener));
}

void AdsService::stopListening(eng::Component& owner) {
    // Also clears out entries whose owner is already gone.
    std::erase_if(videoListeners_,
                  [&](const auto& l) { return !l.first || l.first.get() == &owner; });
}

void AdsService::videoEnded(adsdk::ShowResult result) {
    // A listener may stop listening (or start) while it hears: call a copy, in listening order.
    const auto listeners = videoListeners_;
    // Owners are checked just before each call, so one destroyed by an earlier listener is
    // skipped.
    for (const auto& [owner, listener] : listeners)
        if (owner && !owner->destroyed())
            listener(result);
}

void AdsService::beginFrame(eng::Engine&) {
    drain();
}

} // namespace game
