// Who hears how a rewarded video ended: each live listener once, in listening order; never one
// that stopped listening or whose owner was destroyed, and never one of another engine.
#include "game/ads/AdsService.h"

#include "adsdk/VideoNetwork.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener : eng::Behaviour {};

TEST(VideoListeners, OnlyLiveListenersHearTheOutcomeInOrder) {
    eng::Engine engine;
    engine.log().setPrinting(false);
    game::AdsService& ads = game::AdsService::of(engine);
    std::vector<std::string> heard;
    auto listen = [&](const char* name) {
        Listener* l = engine.createObject(name)->addComponent<Listener>();
        ads.listenForVideos(*l, [&heard, name](adsdk::ShowResult r) {
            heard.push_back(std::string(name) + ":" + std::to_string(static_cast<int>(r)));
        });
        return l;
    };
    listen("first");
    Listener* quits = listen("quits");
    Listener* dies = listen("dies");
    Listener* again = listen("again");
    listen("last");
    ads.stopListening(*quits);
    engine.destroy(&dies->gameObject());
    engine.frame(0.02f);
    // Listening twice is listening once, from the second time on.
    ads.listenForVideos(*again, [&heard](adsdk::ShowResult) { heard.push_back("again"); });

    eng::Engine other;
    other.log().setPrinting(false);
    game::AdsService::of(other).videoEnded(adsdk::ShowResult::Failed);
    EXPECT_TRUE(heard.empty()) << "another engine's video is not ours";

    ads.videoEnded(adsdk::ShowResult::Finished);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:2", "last:2", "again"}));
}

} // namespace
