// Frame cost of the object model: many live components, copies and destruction.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

// Does one addition a frame, so the figures are mostly the engine's own cost per component.
class Spinner : public eng::Behaviour {
public:
    float angle = 0.0f;
    void update() override { angle += time().deltaTime(); }
};

void FrameOf1000Objects(benchmark::State& state) {
    eng::Engine engine;
    engine.registry().add<Spinner>("Spinner");
    for (int i = 0; i < 1000; ++i) engine.createObject("Obj" + std::to_string(i))->addComponent<Spinner>();
    // One untimed frame first keeps whatever the engine does only once for new components out of
    // the figure.
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.SetLabel("goal: under 50 us a frame");
}
BENCHMARK(FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

void InstantiateAndDestroy100Copies(benchmark::State& state) {
    eng::Engine engine;
    engine.registry().add<Spinner>("Spinner");
    eng::GameObject* tmpl = engine.createTemplate("Car");
    tmpl->addComponent<Spinner>();
    // The wheels are children of the template, so a copy is five objects and each pass makes and
    // destroys 500.
    for (int i = 0; i < 4; ++i) engine.createTemplate("Wheel" + std::to_string(i), tmpl)->addComponent<Spinner>();
    std::vector<eng::GameObject*> copies;
    for (auto _ : state) {
        copies.clear();
        for (int i = 0; i < 100; ++i) copies.push_back(engine.instantiate(*tmpl));
        for (auto* c : copies) engine.destroy(c);
        // Timed as well, so that any work destroy leaves to the frame is counted and cannot pile
        // up over the passes.
        engine.frame(1.0f / 60.0f);
    }
    state.SetLabel("100 copies of a 5-object template, then destroyed");
}
BENCHMARK(InstantiateAndDestroy100Copies)->Unit(benchmark::kMicrosecond);

} // namespace
