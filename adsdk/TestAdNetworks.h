// TestAdNetworks: the four test networks behind the ad network interfaces, sharing one clock
// and one ad screen, as an engine service that also takes part in the frame. Its clock is
// the engine's unscaled time, so ads load and play on while the game is frozen, and headless
// runs stay deterministic. installTestAdNetworks() puts them in an engine: this service, the
// AdNetworks service the game reaches them through, and, in a window, the drawing of the
// test ads; while an ad is on screen the game hears no input and makes no sound.
#pragma once

#include "adsdk/AdNetworks.h"
#include "adsdk/TestAdContext.h"
#include "adsdk/TestAdOverlay.h"
#include "adsdk/TestBannerNetwork.h"
#include "adsdk/TestEventNetwork.h"
#include "adsdk/TestIncentiveNetwork.h"
#include "adsdk/TestVideoNetwork.h"
#include "engine/core/System.h"

#include <functional>
#include <memory>

namespace eng {
class Engine;
class Log;
} // namespace eng

namespace adsdk {

class TestAdNetworks : public eng::System {
  public:
    // The networks' clock starts at START (the owner's clock at creation).
    explicit TestAdNetworks(const TestNetworkOptions& options, eng::Log* log = nullptr,
                            double start = 0.0);
    ~TestAdNetworks() override;

    TestNetworkOptions& options() { return ctx_->options; }
    TestAdContext& context() { return *ctx_; }
    std::weak_ptr<TestAdContext> contextHandle() const { return ctx_; }
    TestAdScreen& screen() { return ctx_->screen; }
    TestBannerNetwork& banner() { return *banner_; }
    TestVideoNetwork& video() { return *video_; }
    TestIncentiveNetwork& incentive() { return *incentive_; }
    TestEventNetwork& events() { return *events_; }
    // The interface view the game uses.
    AdNetworks networks() const;

    // A window shows ads for windowShowSeconds (the player may close them earlier);
    // headless they end after showSeconds. Unless set here, a platform with a window in the
    // engine decides.
    void setWindowed(bool windowed);
    bool windowed() const { return windowed_; }

    // The engine the networks draw into and whose input and sound they hold back while an
    // ad is up; installTestAdNetworks() attaches it.
    void attach(eng::Engine& engine);
    // Hears when an ad comes up (true) and goes (false), after the overlay followed.
    void setVisibilityListener(std::function<void(bool)> listener) {
        listener_ = std::move(listener);
    }

    // Moves the networks' clock on and ends an ad whose time is up.
    void advanceTo(double now);
    void beginFrame(eng::Engine& engine) override;

  private:
    std::shared_ptr<TestAdContext> ctx_;
    std::shared_ptr<TestBannerNetwork> banner_;
    std::shared_ptr<TestVideoNetwork> video_;
    std::shared_ptr<TestIncentiveNetwork> incentive_;
    std::shared_ptr<TestEventNetwork> events_;
    bool windowed_ = false;
    bool windowChosen_ = false;
    TestAdOverlay overlay_;
    eng::Engine* engine_ = nullptr;
    std::function<void(bool)> listener_;
};

// Installs (or replaces) the test networks in ENGINE and returns them.
TestAdNetworks& installTestAdNetworks(eng::Engine& engine, const TestNetworkOptions& options);

} // namespace adsdk
