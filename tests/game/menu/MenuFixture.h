// A menu scene built in code, shaped like the real one: every panel the menu manager points
// at, both level screens with six locks and six markers each, the coin text, the click sound
// and an ads manager, over the test ad networks. "Game_Play" and "Game_Play_Bike" load as
// empty scenes, so a test can see which one the menu asked for and what survives the change.
#pragma once

#include "adsdk/TestAdNetworks.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/store/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsTypes.h"
#include "game/menu/LeveL_Lock.h"
#include "game/menu/LevelSelectionBike.h"
#include "game/menu/MainMenu_Manger.h"
#include "game/menu/MenuTypes.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace menutest {

// One step of a 60 Hz clock, the same rate MenuTest::run() uses to turn seconds into frames.
constexpr float kFrame = 1.0f / 60.0f;

// Plain pointers into the scene that buildMenu() made. They own nothing and are valid only while
// that scene is loaded; ads stays null when the menu is built without an ads manager.
struct Menu {
    game::MainMenu_Manger* manager = nullptr;
    game::LeveL_Lock* carLocks = nullptr;
    game::LevelSelectionBike* bikeLocks = nullptr;
    game::AdsManager* ads = nullptr;
};

// Creates an object and sets its own active flag at once. An active child of an inactive parent is
// still hidden on screen, which is how the first showroom pages below start.
inline eng::GameObject* child(eng::Engine& e, eng::GameObject* parent, const std::string& name,
                              bool active = true) {
    eng::GameObject* go = e.createObject(name, parent);
    go->setActive(active);
    return go;
}

// Adds the manager first and then fills its public fields panel by panel, so a new field on the
// manager needs a line here or it stays unset in these tests.
inline Menu buildMenu(eng::Engine& e, bool withAds = true) {
    Menu m;
    eng::GameObject* canvas = e.createObject("Canvas");
    eng::GameObject* host = child(e, canvas, "Menu");
    auto* click = host->addComponent<eng::AudioSource>();
    click->clip = "click";
    m.manager = host->addComponent<game::MainMenu_Manger>();
    game::MainMenu_Manger& g = *m.manager;
    // A panel hangs under the canvas unless a parent is given. Returning the manager's own
    // reference type lets one call both fill a field and supply the parent for later panels
    // through get().
    auto panel = [&](const char* name, bool active, eng::GameObject* parent = nullptr) {
        return game::MainMenu_Manger::Object(child(e, parent ? parent : canvas, name, active));
    };
    g.Mainmenu = panel("Mainmenu", true);
    g.Vehicle_Selection = panel("Vehicle_Selection", false);
    g.VehicleSelection_cars = panel("VehicleSelection_cars", true, g.Vehicle_Selection.get());
    g.VehicleSelection_bikes = panel("VehicleSelection_bikes", false, g.Vehicle_Selection.get());
    // The showroom is hidden, but its first page is active and its second is not, so opening it
    // shows vehicle 1 without any markers.
    g.Car_selection = panel("Car_selection", false);
    g.Car_car1 = panel("Car_car1", true, g.Car_selection.get());
    g.Car_car2 = panel("Car_car2", false, g.Car_selection.get());
    g.car_buy = panel("car_buy", false, g.Car_selection.get());
    g.car_lock = panel("car_lock", false, g.Car_selection.get());
    g.car_price = panel("car_price", false, g.Car_selection.get());
    g.Bikes_selection = panel("Bikes_selection", false);
    g.Bike_bike1 = panel("Bike_bike1", true, g.Bikes_selection.get());
    g.Bike_bike2 = panel("Bike_bike2", false, g.Bikes_selection.get());
    g.bike_buy = panel("bike_buy", false, g.Bikes_selection.get());
    g.bike_lock = panel("bike_lock", false, g.Bikes_selection.get());
    g.bike_price = panel("bike_price", false, g.Bikes_selection.get());
    g.modes = panel("modes", false);
    g.store = panel("store", false);
    g.confrm_pop = panel("confrm_pop", false);
    g.Nocoins_Pop = panel("Nocoins_Pop", false);
    g.Exit = panel("Exit", false);
    g.Loading = panel("Loading", false);

    g.Level_select = panel("Level_select", false);
    // The lock component sits on the level panel itself, which starts inactive.
    m.carLocks = g.Level_select->addComponent<game::LeveL_Lock>();
    g.Level_select_bike = panel("Level_select_bike", false);
    m.bikeLocks = g.Level_select_bike->addComponent<game::LevelSelectionBike>();
    // Filling all four lists in one loop keeps them aligned: index 4 is LevelLock_4 and
    // button_back_4 on the car screen, and the matching pair on the bike screen.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        // Locks start active, that is shut, while the markers start hidden. Both screens reuse the
        // same lock names and differ only by parent.
        m.carLocks->LevelLock.push_back(
            panel(("LevelLock_" + n).c_str(), true, g.Level_select.get()));
        m.bikeLocks->LevelLock.push_back(
            panel(("LevelLock_" + n).c_str(), true, g.Level_select_bike.get()));
        g.button_back.push_back(panel(("button_back_" + n).c_str(), false, g.Level_select.get()));
        g.button_back2.push_back(
            panel(("button_back2_" + n).c_str(), false, g.Level_select_bike.get()));
    }
    g.Game_Splsh = panel("Game_Splsh", true);
    eng::GameObject* coins = child(e, canvas, "Coins");
    g.Coins = coins->addComponent<eng::Text>();

    // The ads manager stands at the root of the scene, outside the canvas. Its ids differ from
    // those the loader gives the gameplay scene's manager, so a test can tell which of the two is
    // at work.
    if (withAds) {
        m.ads = e.createObject("AdsManager")->addComponent<game::AdsManager>();
        m.ads->AppAndroidId = "app-id";
        m.ads->BannerAndroidId = "banner-unit";
        m.ads->InterstitialAndroidId = "interstitial-unit";
        m.ads->VireoAd_AndroidId = "video-game";
        m.ads->rateUsLink = "market://details?id=com.airportparking.game";
        m.ads->moreAppsLink = "https://example.com/games";
        m.ads->privacyPolicyLink = "https://example.com/privacy";
    }
    return m;
}

// An engine with an in-memory store, the menu's and the interface's types, the test ad
// networks, and scene loading: "MainMenu" builds the menu above.
struct MenuTest : ::testing::Test {
    eng::Engine engine;
    // Read when installAds() runs, so a test has to change the options before that or before
    // loadMenu().
    adsdk::TestNetworkOptions adOptions;
    // Null until the networks are installed; loadMenu() relies on this to know whether it still
    // has to do it.
    adsdk::TestAdNetworks* nets = nullptr;
    Menu menu;
    bool sceneWithAds = true;
    bool gameplayWithAds = false; // the other scenes hold an ads manager of their own
    game::AdsManager* gameplayAds = nullptr;
    std::function<void(eng::Engine&)> beforeMenu; // runs when the menu scene is built

    // Prepares the engine but loads nothing, so a test can still seed the store or change the
    // flags above before calling loadMenu().
    void SetUp() override {
        // Silences the output only; entries are still counted, which errors() depends on.
        engine.log().setPrinting(false);
        engine.setSettings(eng::Settings::inMemory(engine.log()));
        eng::registerUiTypes(engine.registry());
        eng::registerAudioTypes(engine.registry());
        registerMenuTypes(engine.registry());
        registerAdsTypes(engine.registry());
        // The loader captures the fixture, so each scene load refreshes the pointers that tests
        // reach through menu and gameplayAds.
        engine.scenes().setLoader([this](eng::Engine& e, const std::string& name) {
            if (name == "MainMenu") {
                if (beforeMenu)
                    beforeMenu(e);
                menu = buildMenu(e, sceneWithAds);
            } else {
                // Clears the menu pointers, which belonged to the scene being replaced. mm() and
                // the lock helpers must not be used again until the menu is loaded anew.
                menu = Menu{};
                e.createObject(name + "Root");
                // Reset even when no manager follows, so the pointer cannot linger from an earlier
                // gameplay scene.
                gameplayAds = nullptr;
                if (gameplayWithAds) {
                    gameplayAds = e.createObject("AdsManager")->addComponent<game::AdsManager>();
                    gameplayAds->AppAndroidId = "app-2";
                    gameplayAds->BannerAndroidId = "banner-unit-2";
                    gameplayAds->InterstitialAndroidId = "interstitial-unit-2";
                    gameplayAds->VireoAd_AndroidId = "video-game-2";
                }
            }
            // Every name counts as loaded, so a scene request in these tests does not fail for
            // lack of a file.
            return true;
        });
    }
    void installAds() { nets = &adsdk::installTestAdNetworks(engine, adOptions); }
    // Installs the ad networks (unless a test did) and loads the menu.
    void loadMenu() {
        if (!nets)
            installAds();
        // load() only files the request; applyPendingScene() carries it out, so menu is filled by
        // the time this returns.
        engine.scenes().load("MainMenu");
        engine.applyPendingScene();
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.2 seconds give 12 frames and kFrame gives 1,
        // even if the float product lands slightly low. Anything under half a frame runs none.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i)
            engine.frame(kFrame);
    }
    eng::Settings& store() { return engine.settings(); }
    // Dereferences the pointer unchecked, so the menu has to be loaded first.
    game::MainMenu_Manger& mm() { return *menu.manager; }
    std::vector<bool> carLocksActive() { return activity(menu.carLocks->LevelLock); }
    std::vector<bool> bikeLocksActive() { return activity(menu.bikeLocks->LevelLock); }
    // Reads each object's own flag, not its visibility, so locks can be checked while their level
    // screen is closed. An empty reference counts as inactive.
    static std::vector<bool> activity(const eng::List<eng::Ref<eng::GameObject>>& list) {
        std::vector<bool> out;
        for (const auto& r : list)
            out.push_back(r && r->activeSelf());
        return out;
    }
    std::size_t errors() { return engine.log().count(eng::LogLevel::Error); }
};

} // namespace menutest
