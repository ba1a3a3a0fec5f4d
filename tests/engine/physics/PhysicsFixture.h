// A live engine with a physics world, and quick ways to put boxes in it.
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace physics_test {

// GoogleTest builds a new fixture for each test, so each gets its own engine and world and nothing
// carries over. Helpers return plain pointers to what the engine's objects hold; a test must not
// delete them.
class PhysicsFixture : public ::testing::Test {
  protected:
    // The world is installed before the test body runs, so whatever a test creates joins a world
    // that is already live.
    PhysicsFixture() {
        engine.log().setPrinting(false);
        world = &eng::PhysicsWorld::install(engine);
    }

    // pos is in world space even with a parent, since it is set after parenting: a child put at
    // height 3.5 under a parent at 3 gets a local height of 0.5.
    eng::GameObject* object(const std::string& name, glm::vec3 pos,
                            eng::GameObject* parent = nullptr) {
        eng::GameObject* go = engine.createObject(name, parent);
        go->transform().setPosition(pos);
        return go;
    }
    // size is the full edge length, not half of it.
    eng::BoxCollider* box(eng::GameObject* go, glm::vec3 size, bool trigger = false) {
        auto* c = go->addComponent<eng::BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        return c;
    }
    eng::Rigidbody* body(eng::GameObject* go, bool kinematic, bool gravity = true) {
        auto* rb = go->addComponent<eng::Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return rb;
    }
    // A kinematic 1 m cube: stays where it is put.
    eng::GameObject* cube(const std::string& name, glm::vec3 pos) {
        eng::GameObject* go = object(name, pos);
        body(go, true);
        box(go, glm::vec3(1.0f));
        return go;
    }
    // Centred at -0.5 and 1 m thick, so its top is at y = 0 and a 1 m cube rests with its centre
    // at 0.5. It has no Rigidbody and so is static.
    eng::GameObject* ground() {
        eng::GameObject* g = object("Ground", {0, -0.5f, 0});
        box(g, {200, 1, 200});
        return g;
    }
    // One frame of exactly the fixed step runs one physics step; 50 of them are 1 s.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(eng::Time::kFixedDeltaTime);
    }

    eng::Engine engine;
    eng::PhysicsWorld* world = nullptr;
};

// Counts trigger callbacks and remembers whom they named.
class TriggerRecorder : public eng::Behaviour {
  public:
    void onTriggerEnter(eng::Collider& other) override { note(enters, other, "enter"); }
    void onTriggerStay(eng::Collider& other) override { note(stays, other, "stay"); }
    void onTriggerExit(eng::Collider& other) override { note(exits, other, "exit"); }

    int enters = 0;
    int stays = 0;
    int exits = 0;
    std::vector<std::string> seen; // "enter Body/body"

  private:
    // counter is one of the three totals above. Name and tag are copied into the text during the
    // callback, so an entry can still be read after the other object is destroyed.
    void note(int& counter, eng::Collider& other, const char* what) {
        ++counter;
        seen.push_back(std::string(what) + " " + other.gameObject().name() + "/" +
                       other.gameObject().tag());
    }
};

} // namespace physics_test
