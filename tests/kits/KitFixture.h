// A live engine as the game runs the kits: physics, input, the component types of every
// layer and the real vehicle templates from assets/templates. Frames are one physics step
// each (0.02 s), so step counts are physics steps.
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneFiles.h"
#include "engine/ui/UiTypes.h"
#include "kits/car/KitTypes.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

namespace kits_test {

// The engine itself, without gtest, so that a test can run two of them side by side.
struct KitWorld {
    KitWorld() {
        engine.log().setPrinting(false);
        eng::registerRenderTypes(engine.registry());
        eng::registerUiTypes(engine.registry());
        eng::registerPhysicsTypes(engine.registry());
        kits::registerKitTypes(engine.registry());
        world = &eng::PhysicsWorld::install(engine);
        input = &engine.addService(std::make_shared<eng::Input>());
        engine.addSystem(input);
        files = &engine.addService(std::make_shared<eng::SceneFiles>(AP_ASSETS));
    }
    ~KitWorld() { engine.removeSystem(input); }

    // A copy of assets/templates/<name>.json standing at pos, turned by yaw degrees.
    eng::GameObject* spawn(const std::string& name, glm::vec3 pos, float yawDegrees = 0.0f) {
        std::string error;
        eng::GameObject* original = files->templateNamed(engine, name, error);
        if (!original) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        eng::GameObject* copy = engine.instantiate(*original);
        copy->transform().setPosition(pos);
        copy->transform().setRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        return copy;
    }

    // A flat static box whose top face is at height top.
    eng::GameObject* ground(glm::vec3 size = {4000, 1, 4000}, float top = 0.0f) {
        eng::GameObject* g = engine.createObject("Ground");
        g->transform().setPosition({0, top - size.y * 0.5f, 0});
        g->addComponent<eng::BoxCollider>()->setSize(size);
        return g;
    }

    // A slab tilted by degrees about x (rising towards +z), its top face through the origin.
    eng::GameObject* slope(float degrees) {
        eng::GameObject* g = engine.createObject("Slope");
        glm::quat q = glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0));
        g->transform().setRotation(q);
        g->transform().setPosition(q * glm::vec3(0, -0.5f, 0));
        g->addComponent<eng::BoxCollider>()->setSize({200, 1, 200});
        return g;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(eng::Time::kFixedDeltaTime);
    }
    void key(const std::string& name, bool down) { input->injectKey(name, down); }

    eng::Engine engine;
    eng::PhysicsWorld* world = nullptr;
    eng::Input* input = nullptr;
    eng::SceneFiles* files = nullptr;
};

class KitFixture : public ::testing::Test, public KitWorld {};

// Speed over the ground, leaving out the small vertical jiggle of the springs.
inline float horizontalSpeed(const eng::Rigidbody& rb) {
    glm::vec3 v = rb.velocity();
    return glm::length(glm::vec2(v.x, v.z));
}

} // namespace kits_test
