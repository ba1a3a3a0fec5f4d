// The game's engine as the application builds it, headless and in this process: every
// component type, input, physics, the test ad networks, quiet sound, the scene files of
// assets/ and the autopilot ahead of the input. Frames are the headless 1/60 s. Either a
// real gameplay scene is loaded through the store's level keys, or a world is put together
// by hand from the airport's templates with a parking volume of the test's own.
#pragma once

#include "adsdk/TestAdNetworks.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneFiles.h"
#include "engine/store/Settings.h"
#include "game/common/GameTypes.h"
#include "tools/Autopilot.h"

#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace autopilot_test {

constexpr float kFrame = 1.0f / 60.0f;

inline bool sceneExists(const std::string& name) {
    return std::filesystem::exists(std::string(AP_ASSETS) + "/scenes/" + name + ".json");
}

// Counts the physics steps a body stays in a volume, as a parking zone does.
class StayCounter : public eng::Component {
  public:
    void onTriggerStay(eng::Collider& other) override {
        if (other.gameObject().tag() == "body")
            ++stays;
    }
    void onTriggerExit(eng::Collider& other) override {
        if (other.gameObject().tag() == "body")
            stays = 0;
    }
    int stays = 0;
};

struct AutopilotWorld {
    eng::Engine engine;
    eng::Input* input = nullptr;
    eng::SceneFiles* files = nullptr;
    tools::Autopilot* pilot = nullptr;
    std::shared_ptr<tools::Autopilot> pilotOwner;
    eng::GameObject* volumeHolder = nullptr;

    // ownTarget: the bot drives to volume() instead of the scene's parking zone; graphFile:
    // a road graph of the test's own instead of the airport's.
    explicit AutopilotWorld(bool ownTarget = false, const std::string& graphFile = "") {
        engine.log().setPrinting(false);
        engine.setSettings(eng::Settings::inMemory(engine.log()));
        eng::Registry& r = engine.registry();
        registerGameTypes(r);

        tools::Autopilot::Options options;
        options.roadGraphFile =
            graphFile.empty() ? std::string(AP_ASSETS) + "/roadgraph.json" : graphFile;
        options.enabled = true;
        if (ownTarget)
            options.findTarget = [this](eng::Engine&) { return volumeHolder; };
        pilotOwner = std::make_shared<tools::Autopilot>(std::move(options));
        pilot = &engine.addService(pilotOwner);
        engine.addSystem(pilot);
        input = &engine.addService(std::make_shared<eng::Input>());
        engine.addSystem(input);
        eng::PhysicsWorld::install(engine);
        eng::AudioOptions quiet;
        quiet.openDevice = false;
        quiet.sampleRate = 8000;
        engine.addService(std::make_shared<eng::Audio>(engine.log(), quiet));
        adsdk::installTestAdNetworks(engine, adsdk::TestNetworkOptions{});
        files = &engine.addService(std::make_shared<eng::SceneFiles>(AP_ASSETS));
        files->install(engine);
    }
    ~AutopilotWorld() {
        engine.removeSystem(pilot);
        engine.removeSystem(input);
    }

    eng::Settings& store() { return engine.settings(); }

    // A copy of a template, placed (yaw in degrees, as scene files write it).
    eng::GameObject* spawn(const std::string& name, glm::vec3 at, float yaw) {
        std::string error;
        eng::GameObject* original = files->templateNamed(engine, name, error);
        if (!original)
            return nullptr;
        eng::GameObject* copy = engine.instantiate(*original);
        copy->transform().setPosition(at);
        copy->transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        return copy;
    }
    // A flat static box whose top is the ground at y = 0.
    void ground() {
        eng::GameObject* g = engine.createObject("Ground");
        g->transform().setPosition({0, -0.5f, 0});
        g->addComponent<eng::BoxCollider>()->setSize({4000, 1, 4000});
    }
    eng::GameObject* place(const std::string& name) {
        std::string error;
        eng::GameObject* original = files->templateNamed(engine, name, error);
        return original ? engine.instantiate(*original) : nullptr;
    }
    // A parking volume of size (width, height, length) standing on the ground at `at`.
    StayCounter* volume(glm::vec3 at, float yaw, glm::vec3 size) {
        volumeHolder = engine.createObject("ParkingPoint");
        volumeHolder->transform().setPosition(at);
        volumeHolder->transform().setRotation(
            glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        auto* box = volumeHolder->addComponent<eng::BoxCollider>();
        box->setSize(size);
        box->setCenter({0.0f, 0.5f * size.y, 0.0f});
        box->setTrigger(true);
        return volumeHolder->addComponent<StayCounter>();
    }

    // A gameplay scene as the menu starts it.
    bool loadLevel(const std::string& scene, const std::string& mode, int vehicle, int level) {
        store().setString("Mode", mode);
        store().setInt(mode == "car" ? "Car_number" : "Bike_number", vehicle);
        store().setInt("Level_Number", level);
        store().setString("Free_Time", "time");
        engine.scenes().load(scene);
        engine.applyPendingScene();
        return !engine.scenes().lastLoadFailed();
    }

    void frame() { engine.frame(kFrame); }
    double time() { return engine.time().time(); }
};

} // namespace autopilot_test
