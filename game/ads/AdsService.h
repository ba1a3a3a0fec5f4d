// AdsService: the part of the game's advertising that belongs to the program run rather than
// to a scene: the one banner, the newest interstitial, the newest ads manager (what
// AdsManager::instance hands out) and the queue the networks' answers wait in. It lives in
// the engine, so a new engine starts with none of it, and it drains the queue at the start
// of every frame, on the main thread.
#pragma once

#include "adsdk/AdNetworks.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "game/ads/AdsResultQueue.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {
class Component;
class Engine;
} // namespace eng

namespace game {

class AdsManagerCore;

class AdsService : public eng::System {
  public:
    // The engine's service, made on first use.
    static AdsService& of(eng::Engine& engine);
    explicit AdsService(eng::Engine& engine);

    // The clients the application installed; an empty pointer for a missing one.
    adsdk::AdNetworks networks() const;

    std::shared_ptr<adsdk::BannerView> bannerView;
    std::shared_ptr<adsdk::InterstitialAd> interstitial;

    // The newest ads manager; it stays alive after its scene until a newer one replaces it.
    void setCurrent(std::shared_ptr<AdsManagerCore> core) { current_ = std::move(core); }
    const std::shared_ptr<AdsManagerCore>& current() const { return current_; }

    // How a rewarded video ended, for whoever waits on it (the level screens). A listener is
    // heard while its owner lives, even from a later scene's ads manager.
    using VideoListener = std::function<void(adsdk::ShowResult)>;
    void listenForVideos(eng::Component& owner, VideoListener listener);
    void stopListening(eng::Component& owner);
    void videoEnded(adsdk::ShowResult result);

    const std::shared_ptr<AdsResultQueue>& queue() const { return queue_; }
    // Runs what the networks answered since the last frame.
    void drain();
    void beginFrame(eng::Engine& engine) override;

  private:
    eng::Engine& engine_;
    std::shared_ptr<AdsManagerCore> current_;
    std::vector<std::pair<eng::Ref<eng::Component>, VideoListener>> videoListeners_;
    std::shared_ptr<AdsResultQueue> queue_ = std::make_shared<AdsResultQueue>();
};

} // namespace game
