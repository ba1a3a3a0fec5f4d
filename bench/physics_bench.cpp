// The cost of one physics step on a busy level: the player's car driving through 30 traffic
// vehicles that each carry a sensor trigger, on a ground slab among a few buildings. The
// budget is 0.3 ms a step (a 20 ms step leaves the rest to game code and rendering).
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WaypointFollower.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

class Level {
  public:
    Level() {
        engine.log().setPrinting(false);
        world = &eng::PhysicsWorld::install(engine);
        solid("Ground", {0, -0.5f, 0}, {2000, 1, 2000});
        for (int i = 0; i < 5; ++i)
            solid("Hangar_" + std::to_string(i), {-120.0f + i * 60.0f, 10, 120}, {40, 20, 30});
        makeCar();
        // Traffic drives round a 160 x 80 m loop, spread evenly along it.
        const glm::vec3 loop[4] = {
            {-80, 0.8f, -40}, {80, 0.8f, -40}, {80, 0.8f, 40}, {-80, 0.8f, 40}};
        for (int i = 0; i < 4; ++i)
            waypoints[i] = solidless("Waypoint_" + std::to_string(i), loop[i]);
        const float perimeter = 480.0f;
        for (int i = 0; i < 30; ++i)
            makeTraffic(i, perimeter * i / 30.0f, loop);
        for (int i = 0; i < 50; ++i)
            engine.frame(eng::Time::kFixedDeltaTime);
    }

    eng::Engine engine;
    eng::PhysicsWorld* world = nullptr;
    std::vector<eng::WaypointFollower*> followers;

  private:
    eng::GameObject* solidless(const std::string& name, glm::vec3 p) {
        eng::GameObject* go = engine.createObject(name);
        go->transform().setPosition(p);
        return go;
    }
    eng::GameObject* solid(const std::string& name, glm::vec3 p, glm::vec3 size) {
        eng::GameObject* go = solidless(name, p);
        go->addComponent<eng::BoxCollider>()->setSize(size);
        return go;
    }
    void makeCar() {
        eng::GameObject* car = solidless("Player", {45, 0.8f, 0});
        auto* rb = car->addComponent<eng::Rigidbody>();
        rb->mass = 1200;
        rb->continuous = true;
        eng::GameObject* shell = engine.createObject("Body", car);
        shell->setTag("body");
        shell->addComponent<eng::BoxCollider>()->setSize({1.8f, 1.4f, 4.2f});
        // Drives a circle of 45 m round the middle at 12 m/s, crossing the traffic's lanes.
        rb->addPreStepHook(*rb, [rb, angle = 0.0f](float dt) mutable {
            angle += 12.0f / 45.0f * dt;
            glm::vec3 v = rb->velocity();
            rb->setVelocity({-std::sin(angle) * 12.0f, v.y, std::cos(angle) * 12.0f});
        });
    }
    void makeTraffic(int index, float along, const glm::vec3 (&loop)[4]) {
        // Place it 'along' metres round the loop, heading for the next corner.
        int side = 0;
        float left = along;
        for (; side < 4; ++side) {
            float len = glm::length(loop[(side + 1) % 4] - loop[side]);
            if (left < len)
                break;
            left -= len;
        }
        glm::vec3 a = loop[side % 4], b = loop[(side + 1) % 4];
        eng::GameObject* car =
            solidless("Traffic_" + std::to_string(index), a + glm::normalize(b - a) * left);
        car->addComponent<eng::Rigidbody>()->isKinematic = true;
        car->addComponent<eng::BoxCollider>()->setSize({2.0f, 1.6f, 4.5f});
        eng::GameObject* sensor = engine.createObject("Sensor", car);
        sensor->transform().setLocalPosition({0, 0, 4});
        auto* trigger = sensor->addComponent<eng::BoxCollider>();
        trigger->setSize({3.0f, 2.5f, 8.0f});
        trigger->setTrigger(true);
        auto* follower = car->addComponent<eng::WaypointFollower>();
        follower->speed = 8.0f;
        for (int i = 0; i < 4; ++i)
            follower->waypoints.push_back(eng::Ref<eng::GameObject>(waypoints[(side + 1 + i) % 4]));
        followers.push_back(follower);
    }

    eng::GameObject* waypoints[4] = {};
};

// One physics step with the traffic moved as the movers move it.
void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    long long pairs = 0, steps = 0;
    for (auto _ : state) {
        for (auto* f : level.followers)
            f->fixedUpdate();
        level.world->fixedStep(level.engine, eng::Time::kFixedDeltaTime);
        pairs += level.world->lastTriggerPairTests();
        ++steps;
    }
    state.counters["bodies"] = level.world->bodyCount();
    state.counters["triggerPairTests/step"] = steps ? static_cast<double>(pairs) / steps : 0.0;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// A whole frame of that level with exactly one fixed step: what the headless game loop pays.
void BM_LevelFrame(benchmark::State& state) {
    Level level;
    for (auto _ : state)
        level.engine.frame(eng::Time::kFixedDeltaTime);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
