/*
 * Plays test ads over a small game screen, frame by frame with injected presses, to check that an
 * ad keeps input and sound from the game beneath it. The fixture puts one large button under the
 * ads and counts its clicks, so a press that leaks through shows up in gameClicks. A test shows an
 * ad through nets, runs enough frames for the delayed loads, endings and callbacks to arrive, and
 * then reads the scene objects, the audio pause and the collected results.
 */
#include "adsdk/TestAdNetworks.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

namespace {

// A game screen with one big button, the interface wired as the application wires it, and
// the test networks drawing over it.
struct AdsdkOverlay : ::testing::Test {
    eng::Engine engine;
    eng::Input* input = nullptr;
    eng::UiSystem* ui = nullptr;
    eng::Audio* audio = nullptr;
    adsdk::TestAdNetworks* nets = nullptr;
    eng::Button* gameButton = nullptr;
    int gameClicks = 0;
    std::vector<adsdk::ShowResult> results;

    void SetUp() override {
        engine.log().setPrinting(false);
        eng::registerUiTypes(engine.registry());
        input = &engine.addService(std::make_shared<eng::Input>());
        ui = &engine.addService(std::make_shared<eng::UiSystem>(engine));
        audio = &engine.addService(
            std::make_shared<eng::Audio>(engine.log(), eng::AudioOptions{false}));
        engine.addSystem(input);
        engine.addSystem(ui);
        nets = &adsdk::installTestAdNetworks(engine, {});
        eng::GameObject* canvas = engine.createObject("Canvas");
        canvas->addComponent<eng::Canvas>();
        eng::GameObject* b = engine.createObject("Play", canvas);
        // On the 1280 x 720 screen this leaves at most 80 by 40 pixels uncovered, so a press an ad
        // fails to take almost surely lands on the button.
        b->addComponent<eng::RectTransform>()->sizeDelta = {1200, 680};
        b->addComponent<eng::Image>();
        gameButton = b->addComponent<eng::Button>();
        gameButton->addClickListener([this] { ++gameClicks; });
        nets->video().initialize("game");
        // Video placements are not ready straight after initialize; these 60 frames let them load
        // before a test shows one.
        run(1.0);
    }
    void TearDown() override {
        engine.removeSystem(ui);
        engine.removeSystem(input);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product a hair under a whole number loses
        // none: 1.5 s gives 90 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            engine.frame(1.0f / 60.0f);
    }
    // Press and release get a frame each, so the interface sees both phases.
    void tap(glm::vec2 pixel) {
        input->injectPointer(0, pixel, eng::PointerPhase::Began);
        engine.frame(1.0f / 60.0f);
        input->injectPointer(0, pixel, eng::PointerPhase::Ended);
        engine.frame(1.0f / 60.0f);
    }
    glm::vec2 centreOf(const std::string& path) {
        eng::GameObject* go = engine.scene().find(path);
        EXPECT_NE(go, nullptr) << path;
        glm::vec4 r = ui->screenRect(*go);
        return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    }
    void showRewarded() {
        adsdk::ShowOptions o;
        o.resultCallback = [this](adsdk::ShowResult r) { results.push_back(r); };
        nets->video().show("rewardedVideo", o);
    }
};

TEST_F(AdsdkOverlay, AnAdOnScreenTakesEveryPressAndSilencesTheGame) {
    // This tap proves that the button works, so the unchanged count later can only be the ad's
    // doing.
    tap({640, 360});
    ASSERT_EQ(gameClicks, 1);
    showRewarded();
    eng::GameObject* ad = engine.scene().find("TestAd");
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->activeInHierarchy()) << "up in the very frame the ad was shown";
    EXPECT_TRUE(audio->paused());
    tap({640, 360});
    tap({100, 100});
    EXPECT_EQ(gameClicks, 1);
    // Long enough for the video to end by itself, which makes the result Finished and not Skipped.
    run(1.5);
    EXPECT_FALSE(ad->activeInHierarchy());
    EXPECT_FALSE(audio->paused());
    EXPECT_EQ(results, (std::vector<adsdk::ShowResult>{adsdk::ShowResult::Finished}));
    tap({640, 360});
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(AdsdkOverlay, TheCloseButtonSkipsAVideoAndTheCardCountsAsAClick) {
    int clicks = 0;
    nets->events().didClickInterstitial.subscribe([&](const adsdk::Location&) { ++clicks; });
    nets->setWindowed(true);
    nets->events().setAutoCacheAds(true);
    run(1.0);
    nets->events().showInterstitial(adsdk::kDefaultLocation);
    // The card counts the click but leaves the ad up, so Close is still there for the next tap.
    tap(centreOf("TestAd/Card"));
    EXPECT_EQ(clicks, 1);
    tap(centreOf("TestAd/Close"));
    EXPECT_FALSE(nets->screen().showing());
    run(1.0);
    showRewarded();
    tap(centreOf("TestAd/Close"));
    run(0.2);
    EXPECT_EQ(results, (std::vector<adsdk::ShowResult>{adsdk::ShowResult::Skipped}));
    // None of the three taps on the card and the close buttons reached the button underneath.
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(AdsdkOverlay, AShownBannerIsAStripAcrossTheTopOfTheScreen) {
    auto banner =
        nets->banner().createBanner("unit", adsdk::AdSize::SmartBanner, adsdk::AdPosition::Top);
    banner->loadAd({});
    // Showing before the load is done is remembered: the strip appears once the ad arrives, with
    // no second call.
    banner->show();
    EXPECT_EQ(engine.scene().find("TestBanner"), nullptr) << "not before it has an ad";
    run(1.0);
    eng::GameObject* strip = engine.scene().find("TestBanner/Strip");
    ASSERT_NE(strip, nullptr);
    const glm::vec4 r = ui->screenRect(*strip);
    EXPECT_FLOAT_EQ(r.x, 0.0f);
    EXPECT_FLOAT_EQ(r.z, 1280.0f);
    // y plus height meets 720, so screen rectangles are measured upwards from the bottom edge.
    EXPECT_NEAR(r.y + r.w, 720.0f, 0.5f) << "along the top edge";
    banner->hide();
    run(0.1);
    // Hiding only deactivates the banner's object; find still returns it.
    EXPECT_FALSE(engine.scene().find("TestBanner")->activeInHierarchy());
}

} // namespace
