// The real menu scene file, loaded with every component type the game registers, over an
// in-memory store and the test ad networks. Buttons are pressed the way an input script's
// click-bound does: the one active button bound to that operation and argument.
#pragma once

#include "adsdk/TestAdNetworks.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneFiles.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/menu/MainMenu_Manger.h"
#include "game/menu/MenuTypes.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menutest {

struct MenuScene : ::testing::Test {
    eng::Engine engine;
    adsdk::TestNetworkOptions adOptions;
    adsdk::TestAdNetworks* nets = nullptr;

    void SetUp() override {
        engine.log().setPrinting(false);
        engine.setSettings(eng::Settings::inMemory(engine.log()));
        eng::registerRenderTypes(engine.registry());
        eng::registerAudioTypes(engine.registry());
        eng::registerUiTypes(engine.registry());
        eng::registerPhysicsTypes(engine.registry());
        registerMenuTypes(engine.registry());
        registerAdsTypes(engine.registry());
        engine.addService(std::make_shared<eng::SceneFiles>(AP_ASSETS)).install(engine);
    }
    // Loads the menu (and, in the same frame, whatever it asks for next).
    bool load(const std::string& scene = "MainMenu") {
        if (!nets)
            nets = &adsdk::installTestAdNetworks(engine, adOptions);
        engine.scenes().load(scene);
        engine.applyPendingScene();
        return !engine.scenes().lastLoadFailed();
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i)
            engine.frame(1.0f / 60.0f);
    }
    eng::Settings& store() { return engine.settings(); }
    eng::GameObject* find(const std::string& path) { return engine.scene().find(path); }
    bool active(const std::string& path) {
        eng::GameObject* go = find(path);
        EXPECT_NE(go, nullptr) << path;
        return go && go->activeInHierarchy();
    }
    game::MainMenu_Manger* manager() {
        eng::GameObject* go = find("Canvas");
        return go ? go->getComponent<game::MainMenu_Manger>() : nullptr;
    }
    std::vector<eng::Button*> boundButtons(const std::string& op, const std::string& arg,
                                           bool activeOnly) {
        std::vector<eng::Button*> out;
        for (const auto& o : engine.scene().objects())
            if (auto* b = o->getComponent<eng::Button>())
                if ((!activeOnly || o->activeInHierarchy()) && b->onClick.opName() == op &&
                    b->onClick.argText() == arg)
                    out.push_back(b);
        return out;
    }
    // Presses the one active button bound to OP with ARG, then lets a frame pass.
    void press(const std::string& op, const std::string& arg = "") {
        auto found = boundButtons(op, arg, true);
        ASSERT_EQ(found.size(), 1u) << op << " " << arg;
        EXPECT_TRUE(found[0]->click()) << op << " " << arg;
        run(1.0f / 60.0f);
    }
};

} // namespace menutest
