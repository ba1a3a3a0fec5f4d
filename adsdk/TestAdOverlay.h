// TestAdOverlay: how the test networks' ads look and take the screen. While an ad is up a
// full-screen "Test ad" lies over the whole interface, above every canvas, so every press
// lands on it and none reaches the game; its close button ends the ad (a video closed
// before its countdown is a skip) and a tap elsewhere on it counts as a click on the ad. A
// shown and loaded banner is a strip along its edge of the screen. Both are ordinary
// interface objects of the current scene, made when needed and again after a scene change,
// so they draw, hit-test and show up in state dumps like the rest of the interface. Without
// an interface service nothing is made.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class Engine;
class Text;
} // namespace eng

namespace adsdk {

class TestAdNetworks;

class TestAdOverlay {
  public:
    static constexpr int kAdSortOrder = 30000;
    static constexpr int kBannerSortOrder = 29000;

    TestAdOverlay() = default;
    ~TestAdOverlay();
    TestAdOverlay(const TestAdOverlay&) = delete;
    TestAdOverlay& operator=(const TestAdOverlay&) = delete;

    // Brings the objects in line with the screen and the banner, once a frame.
    void sync(eng::Engine& engine, TestAdNetworks& nets);

  private:
    void buildAd(eng::Engine& engine, TestAdNetworks& nets);
    void buildBanner(eng::Engine& engine, bool top);

    eng::Engine* engine_ = nullptr;
    eng::Ref<eng::GameObject> ad_;
    eng::Ref<eng::Text> countdown_;
    eng::Ref<eng::Text> network_;
    eng::Ref<eng::GameObject> banner_;
    bool bannerTop_ = true;
};

} // namespace adsdk
