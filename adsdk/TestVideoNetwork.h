// TestVideoNetwork: a video network with the default placement and any named placement.
// initialize() starts loading both the default and the rewarded placement; each becomes
// ready after the ready delay when the fill is "ready" and never otherwise. A shown video
// takes the ad screen and its placement loads again; a show with options answers through its
// callback, once, in a later tick: Failed when nothing can be shown (or the options say
// videos fail), Skipped when closed early, else the configured outcome of a video left to
// play out.
#pragma once

#include "adsdk/TestAdContext.h"
#include "adsdk/VideoNetwork.h"

#include <map>
#include <memory>
#include <string>

namespace adsdk {

class TestVideoNetwork : public VideoNetwork,
                         public std::enable_shared_from_this<TestVideoNetwork> {
  public:
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    explicit TestVideoNetwork(std::shared_ptr<TestAdContext> ctx) : ctx_(std::move(ctx)) {}
    void initialize(const std::string& gameId) override;
    bool isReady() const override { return ready(kDefaultPlacement); }
    void show() override;
    void show(const std::string& placementId, const ShowOptions& options) override;

    bool ready(const std::string& placement) const;
    int initializeCalls() const { return initializeCalls_; }
    const std::string& gameId() const { return gameId_; }
    int shows(const std::string& placement) const;

  private:
    struct Placement {
        bool ready = false;
        bool loading = false;
        int shows = 0;
    };
    void load(const std::string& placement);
    void answer(const ShowOptions& options, ShowResult result);

    std::shared_ptr<TestAdContext> ctx_;
    std::map<std::string, Placement> placements_;
    std::string gameId_;
    bool initialized_ = false;
    int initializeCalls_ = 0;
};

} // namespace adsdk
