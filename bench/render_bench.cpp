// Frame cost of the 3D view: an apron of 500 primitives (hangars, parked cars built from
// several parts, bollards, lamps, markings) under a shadow-casting sun, drawn at 1280x720 into
// the offscreen context. On the desktop that is Mesa's software rasteriser; run it with
// LP_NUM_THREADS=2 (set here unless the caller chose) so the figure is comparable between
// machines. The goal is a median frame under 16.7 ms.
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using eng::GameObject;

// Six parts: body, cabin and four wheels.
void parkedCar(eng::Engine& e, glm::vec3 at, glm::vec4 paint) {
    GameObject* car = e.createObject("Car");
    car->transform().setPosition(at);
    auto* body = eng::makePrimitive(e, "box", {1.8f, 0.7f, 4.2f}, paint, car);
    body->transform().setLocalPosition({0, 0.65f, 0});
    auto* cabin = eng::makePrimitive(e, "box", {1.6f, 0.6f, 2.0f},
                                     glm::vec4(glm::vec3(paint) * 0.8f, 1), car);
    cabin->transform().setLocalPosition({0, 1.3f, -0.3f});
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.3f, 1.3f}) {
            auto* wheel =
                eng::makePrimitive(e, "cylinder", {0.7f, 0.25f, 0.7f}, {0.1f, 0.1f, 0.1f, 1}, car);
            wheel->transform().setLocalPosition({x, 0.35f, z});
            wheel->transform().setLocalEulerAngles({0, 0, 90});
        }
}

// 2 + 6 x 2 + 60 x 6 + 3 x 42 = 500.
void buildApron(eng::Engine& e) {
    eng::makePrimitive(e, "plane", {800, 0, 800}, {0.45f, 0.47f, 0.45f, 1});
    auto* runway = eng::makePrimitive(e, "box", {45, 0.05f, 600}, {0.25f, 0.25f, 0.27f, 1});
    runway->transform().setPosition({-60, 0.02f, 0});
    for (int i = 0; i < 6; ++i) {
        auto* hangar = eng::makePrimitive(e, "box", {30, 12, 25}, {0.7f, 0.72f, 0.75f, 1});
        hangar->transform().setPosition({40, 6, -120.0f + i * 45.0f});
        auto* roof = eng::makePrimitive(e, "cylinder", {25, 30, 8}, {0.55f, 0.2f, 0.2f, 1});
        roof->transform().setPosition({40, 12, -120.0f + i * 45.0f});
        roof->transform().setLocalEulerAngles({0, 0, 90});
    }
    for (int i = 0; i < 60; ++i) {
        float hue = static_cast<float>(i % 7) / 7.0f;
        parkedCar(e, {-20.0f + (i % 10) * 3.5f, 0, -60.0f + (i / 10) * 9.0f},
                  {0.3f + 0.6f * hue, 0.8f - 0.5f * hue, 0.4f, 1});
    }
    // Light poles, bollards and see-through parking markers.
    for (int i = 0; i < 42; ++i) {
        float x = -25.0f + static_cast<float>(i % 14) * 3.5f;
        float z = -66.0f + static_cast<float>(i / 14) * 27.0f;
        if (i % 2 == 0) {
            auto* pole = eng::makePrimitive(e, "cylinder", {0.2f, 6, 0.2f}, {0.5f, 0.5f, 0.5f, 1});
            pole->transform().setPosition({x, 3, z});
            auto* lamp = eng::makePrimitive(e, "sphere", {0.6f, 0.6f, 0.6f}, {1, 1, 0.8f, 1});
            lamp->transform().setPosition({x, 6.2f, z});
            lamp->getComponent<eng::MeshRenderer>()->emissive = true;
        } else {
            auto* pole = eng::makePrimitive(e, "capsule", {0.3f, 1.0f, 0.3f}, {1, 0.8f, 0.1f, 1});
            pole->transform().setPosition({x, 0.5f, z});
            auto* lamp = eng::makePrimitive(e, "capsule", {0.3f, 1.0f, 0.3f}, {1, 0.8f, 0.1f, 1});
            lamp->transform().setPosition({x + 1.2f, 0.5f, z});
        }
        auto* marker = eng::makePrimitive(e, "box", {3, 0.02f, 5.5f}, {0.2f, 0.9f, 0.2f, 0.4f});
        marker->transform().setPosition({x, 0.05f, z + 4.0f});
    }
}

class RenderBench : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State& state) override {
        setenv("LP_NUM_THREADS", "2", 0);
        engine = std::make_unique<eng::Engine>();
        engine->log().setPrintLevel(eng::LogLevel::Warning);
        eng::registerRenderTypes(engine->registry());
        eng::PlatformOptions options;
        options.headless = true;
        options.width = 1280;
        options.height = 720;
        platform = eng::Platform::create(options, engine->log());
        if (!platform->ensureGraphics())
            return;
        renderer = std::make_shared<eng::Renderer>(*platform, engine->log());
        engine->addService(renderer);

        GameObject* sun = engine->createObject("Sun");
        sun->transform().setEulerAngles({50, -30, 0});
        sun->addComponent<eng::DirectionalLight>();
        engine->createObject("Settings")->addComponent<eng::RenderSettings>();
        buildApron(*engine);
        camera = engine->createObject("Camera");
        camera->addComponent<eng::Camera>()->farClip = 1500.0f;
        camera->setTag("MainCamera");
        // The interface canvas goes here once it exists: renderer->addOverlay(&canvas), so
        // the figure covers the whole frame the player sees.
        (void)state;
    }

    void TearDown(const benchmark::State&) override {
        renderer.reset();
        engine.reset(); // the renderer dies with the engine, while the context still lives
        platform.reset();
    }

    // A chase view circling slowly over the car park.
    void placeCamera(int frame) {
        float a = static_cast<float>(frame) * 0.01f;
        glm::vec3 target(std::sin(a) * 15.0f, 0.5f, std::cos(a) * 15.0f - 30.0f);
        camera->transform().setPosition(target +
                                        glm::vec3(std::sin(a) * 8.0f, 4.0f, -std::cos(a) * 8.0f));
        camera->transform().lookAt(target);
    }

    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::Platform> platform;
    std::shared_ptr<eng::Renderer> renderer;
    GameObject* camera = nullptr;
};

BENCHMARK_DEFINE_F(RenderBench, Frame1280x720)(benchmark::State& state) {
    if (!renderer) {
        state.SkipWithError("no GL context on this machine");
        return;
    }
    // Warm-up: shaders, meshes and the shadow map are made on the first frame.
    placeCamera(0);
    renderer->requestFrame();
    renderer->render(*engine);
    glFinish();

    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        placeCamera(++frame);
        auto start = std::chrono::steady_clock::now();
        renderer->requestFrame();
        renderer->render(*engine);
        glFinish(); // the software rasteriser works behind the call; count its work too
        auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const eng::RenderStats& s = renderer->stats();
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["shadow_draw_calls"] = s.shadowDrawCalls;
    state.counters["meshes_drawn"] = s.meshesDrawn;
    state.counters["meshes_culled"] = s.meshesCulled;
    state.counters["primitives"] =
        static_cast<double>(eng::RenderWorld::of(*engine).meshes().size());
    // To look at what was measured: RENDER_BENCH_SCREENSHOT=frame.png render_bench
    if (const char* shot = std::getenv("RENDER_BENCH_SCREENSHOT"))
        renderer->screenshot(shot);
}
BENCHMARK_REGISTER_F(RenderBench, Frame1280x720)
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
