// TestEventNetwork: an event network that starts itself (the platform's part, with its own
// credentials) and reports didInitialize after the ready delay: true unless the fill is
// "failing". With automatic caching on it caches the default location and, after every
// show, the shown location again; each cache ends in didCacheInterstitial or, without fill,
// in didFailToLoadInterstitial. A shown interstitial takes the ad screen; when it goes it
// raises didDismissInterstitial then didCloseInterstitial, and a tap on it raises
// didClickInterstitial.
#pragma once

#include "adsdk/EventNetwork.h"
#include "adsdk/TestAdContext.h"

#include <map>
#include <memory>

namespace adsdk {

class TestEventNetwork : public EventNetwork,
                         public std::enable_shared_from_this<TestEventNetwork> {
  public:
    explicit TestEventNetwork(std::shared_ptr<TestAdContext> ctx) : ctx_(std::move(ctx)) {}
    // Begins the network's own start-up; call once the object is owned by a shared_ptr.
    void boot();
    void setAutoCacheAds(bool on) override;
    void showInterstitial(const Location& location) override;

    bool autoCache() const { return autoCache_; }
    bool initialized() const { return initialized_; }
    bool cached(const Location& location) const;
    int shows() const { return shows_; }

  private:
    struct Slot {
        bool cached = false;
        bool loading = false;
    };
    void cache(const Location& location);

    std::shared_ptr<TestAdContext> ctx_;
    std::map<Location, Slot> slots_;
    bool autoCache_ = false;
    bool initialized_ = false;
    int shows_ = 0;
};

} // namespace adsdk
