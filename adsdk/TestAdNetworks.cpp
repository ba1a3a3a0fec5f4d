/*
 * Builds the four test networks around one shared context and drives them from the engine's frame.
 * beginFrame() settles the ad duration, moves the scheduler, then the screen, and last syncs the
 * overlay. Once attach() has run, the screen's listener also syncs the overlay the moment an ad
 * comes or goes, then tells the owner's listener.
 */
#include "adsdk/TestAdNetworks.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace adsdk {

TestAdNetworks::TestAdNetworks(const TestNetworkOptions& options, eng::Log* log, double start)
    : ctx_(std::make_shared<TestAdContext>()) {
    ctx_->scheduler.advanceTo(start);
    ctx_->options = options;
    ctx_->log = log;
    ctx_->screen.setDuration(options.showSeconds);
    banner_ = std::make_shared<TestBannerNetwork>(ctx_);
    video_ = std::make_shared<TestVideoNetwork>(ctx_);
    incentive_ = std::make_shared<TestIncentiveNetwork>(ctx_);
    events_ = std::make_shared<TestEventNetwork>(ctx_);
    events_->boot();
}

// An ad on screen holds its network, and waiting work may too; dropping both lets
// everything go.
TestAdNetworks::~TestAdNetworks() {
    // The listener goes first: clear() reports a showing ad as gone, and that call would reach
    // back into this object during its destruction.
    ctx_->screen.setVisibilityListener(nullptr);
    ctx_->screen.clear();
    ctx_->scheduler.clear();
}

void TestAdNetworks::attach(eng::Engine& engine) {
    engine_ = &engine;
    // The overlay follows at once, so not one press slips past an ad that just came up.
    ctx_->screen.setVisibilityListener([this](bool up) {
        if (engine_)
            overlay_.sync(*engine_, *this);
        if (listener_)
            listener_(up);
    });
}

AdNetworks TestAdNetworks::networks() const {
    return AdNetworks{banner_, video_, incentive_, events_};
}

void TestAdNetworks::setWindowed(bool windowed) {
    windowChosen_ = true;
    windowed_ = windowed;
    ctx_->screen.setDuration(windowed ? ctx_->options.windowShowSeconds
                                      : ctx_->options.showSeconds);
}

void TestAdNetworks::advanceTo(double now) {
    ctx_->scheduler.advanceTo(now);
    // The screen follows the scheduler, so it judges the ad by the time the scheduler has reached.
    ctx_->screen.advanceTo(ctx_->scheduler.now());
}

void TestAdNetworks::beginFrame(eng::Engine& engine) {
    if (!windowChosen_) {
        const eng::Platform* p = engine.service<eng::Platform>();
        const bool w = p && p->hasWindow();
        // The duration is rewritten only when the window state changes, so a value set directly on
        // the screen otherwise survives the frame.
        if (w != windowed_) {
            windowed_ = w;
            ctx_->screen.setDuration(w ? ctx_->options.windowShowSeconds
                                       : ctx_->options.showSeconds);
        }
    }
    advanceTo(engine.time().unscaledTime());
    overlay_.sync(engine, *this);
}

} // namespace adsdk
