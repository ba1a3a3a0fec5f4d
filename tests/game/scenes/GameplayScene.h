// The real gameplay scenes of assets/scenes, loaded the way the game boots them: every
// component type the game registers, input, the interface, physics, silent sound and the test
// ad networks over an in-memory store, with the settings a level is started with. Errors are
// swept out of the log every frame, so a long run can still tell which of them were not the
// game's own texts.
#pragma once

#include "adsdk/TestAdNetworks.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneFiles.h"
#include "engine/store/Settings.h"
#include "engine/ui/UiSystem.h"
#include "game/common/GameTypes.h"
#include "game/state/Keys.h"
#include "kits/bike/BikeChaseCamera.h"
#include "kits/car/CarCameraRig.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace scenetest {

constexpr float kFrame = 1.0f / 60.0f;

enum class Kind { Car, Bike };

inline const char* sceneOf(Kind kind) {
    return kind == Kind::Car ? "Game_Play" : "Game_Play_Bike";
}

// One level of one vehicle of a scene.
struct Case {
    Kind kind;
    int vehicle;
    int level;
};

inline std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << sceneOf(c.kind) << " vehicle " << c.vehicle << " level " << c.level;
}

inline std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::string(c.kind == Kind::Car ? "Car" : "Bike") + std::to_string(c.vehicle) +
           "_Level" + std::to_string(c.level);
}

// Levels 1 to 6 of both vehicles of both scenes.
inline std::vector<Case> allCases() {
    std::vector<Case> out;
    for (Kind kind : {Kind::Car, Kind::Bike})
        for (int v = 1; v <= 2; ++v)
            for (int level = 1; level <= 6; ++level)
                out.push_back({kind, v, level});
    return out;
}

inline float planar(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The camera a player sees: the enabled one with the highest depth on an active object.
inline eng::GameObject* topCamera(eng::Engine& engine) {
    eng::GameObject* best = nullptr;
    float depth = -1e9f;
    for (const auto& o : engine.scene().objects()) {
        if (o->destroyed() || !o->activeInHierarchy())
            continue;
        auto* cam = o->getComponent<eng::Camera>();
        if (cam && cam->enabled() && cam->depth > depth) {
            best = o.get();
            depth = cam->depth;
        }
    }
    return best;
}

// What a kit camera follows, or nullptr.
inline eng::Transform* cameraTarget(eng::GameObject& camera) {
    if (auto* rig = camera.getComponent<kits::CarCameraRig>())
        return rig->target.get();
    if (auto* chase = camera.getComponent<kits::BikeChaseCamera>())
        return chase->target.get();
    return nullptr;
}

class GameplayEngine {
  public:
    eng::Engine engine;

    GameplayEngine() {
        engine.log().setPrinting(false);
        engine.setSettings(eng::Settings::inMemory(engine.log()));
        auto& r = engine.registry();
        registerGameTypes(r);

        input_ = &engine.addService(std::make_shared<eng::Input>());
        engine.addSystem(input_);
        eng::UiOptions ui;
        ui.assetsDir = AP_ASSETS;
        ui_ = &engine.addService(std::make_shared<eng::UiSystem>(engine, ui));
        engine.addSystem(ui_);
        eng::PhysicsWorld::install(engine);
        eng::AudioOptions quiet;
        quiet.openDevice = false;
        quiet.sampleRate = 8000;
        engine.addService(std::make_shared<eng::Audio>(engine.log(), quiet));
        adsdk::installTestAdNetworks(engine, adsdk::TestNetworkOptions{});
        engine.addService(std::make_shared<eng::SceneFiles>(AP_ASSETS)).install(engine);
    }
    ~GameplayEngine() {
        engine.removeSystem(ui_);
        engine.removeSystem(input_);
    }
    GameplayEngine(const GameplayEngine&) = delete;
    GameplayEngine& operator=(const GameplayEngine&) = delete;

    eng::Settings& store() { return engine.settings(); }

    // The keys the menu leaves behind when it opens a level of that vehicle.
    bool load(Kind kind, int vehicle, int level) {
        auto& s = store();
        s.setString(keys::Mode, kind == Kind::Car ? "car" : "bike");
        s.setInt(kind == Kind::Car ? keys::Car_number : keys::Bike_number, vehicle);
        s.setInt(keys::Level_Number, level);
        s.setString(keys::Free_Time, "time");
        // A player who has closed the first level's help card before: it would hold the game.
        s.setString(keys::help_card_car, "true");
        s.setString(keys::help_card_bike, "true");
        level_ = level;
        engine.scenes().load(sceneOf(kind));
        engine.applyPendingScene();
        sweep();
        return !engine.scenes().lastLoadFailed();
    }

    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) {
            engine.frame(kFrame);
            sweep();
        }
    }

    eng::GameObject* find(const std::string& path) { return engine.scene().find(path); }
    bool active(const std::string& path) {
        eng::GameObject* go = find(path);
        return go && !go->destroyed() && go->activeInHierarchy();
    }
    bool gone(const std::string& path) {
        eng::GameObject* go = find(path);
        return !go || go->destroyed();
    }

    std::vector<eng::GameObject*> tagged(const std::string& tag) const {
        std::vector<eng::GameObject*> out;
        for (eng::GameObject* o : engine.findAllWithTag(tag))
            if (!o->destroyed() && o->activeInHierarchy())
                out.push_back(o);
        return out;
    }

    // Puts a vehicle down on a place as a player would have driven it there, at rest.
    void teleport(eng::GameObject& vehicle, const eng::Transform& place, float lift = 0.3f) {
        vehicle.transform().setPosition(place.position() + glm::vec3(0.0f, lift, 0.0f));
        vehicle.transform().setRotation(place.rotation());
        if (auto* rb = vehicle.getComponent<eng::Rigidbody>()) {
            rb->setVelocity(glm::vec3(0.0f));
            rb->setAngularVelocity(glm::vec3(0.0f));
        }
    }

    // Error lines that are not the game's own texts: the zone's and the plane trigger's tag
    // lines, the objective's level number, the door, the second car's "this is runing".
    const std::vector<std::string>& strayErrors() const { return stray_; }

  private:
    void sweep() {
        const std::string levelText = std::to_string(level_);
        for (const auto& e : engine.log().entries()) {
            if (e.level != eng::LogLevel::Error)
                continue;
            const std::string& t = e.text;
            if (t.starts_with("player tag==") || t == levelText || t == "door close" ||
                t == "this is runing" || t == "play")
                continue;
            stray_.push_back(t);
        }
        engine.log().clear();
    }

    eng::Input* input_ = nullptr;
    eng::UiSystem* ui_ = nullptr;
    int level_ = 0;
    std::vector<std::string> stray_;
};

} // namespace scenetest
