// Runtime: the parts of a run that come from the engine's platform layers — the window or
// the headless platform, the clock, the services (physics, renderer, input, audio,
// interface), the component types they register, the scene loader, screenshots, and the
// script host that presses buttons through the real input path. The App drives the boot
// order and the loop; this is where each layer is plugged in.
#pragma once

#include "app/Options.h"
#include "tools/ScriptHost.h"

#include <memory>
#include <string>

namespace eng {
class Engine;
class Registry;
} // namespace eng

namespace app {

class Runtime {
  public:
    // Opens the window (or goes headless). The engine must outlive the runtime.
    Runtime(const Options& options, eng::Engine& engine);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    bool headless() const;
    // Seconds since start, monotonic.
    double now() const;
    bool inBackground() const;
    // The window was closed or the system asked the app to quit.
    bool quitRequested() const;
    // In the background no frame runs: keep the events flowing and the CPU idle.
    void idle();
    // After a frame: show it (a window swaps buffers; headless does nothing). With `finish`,
    // wait until it is drawn to the end.
    void present(bool finish = false);

    // Every component type of the engine's layers and of the game.
    void registerTypes(eng::Registry& registry);
    void installServices();
    void installSceneLoader(const std::string& assetsDir);

    // A PNG of the current frame; headless renders one offscreen frame for it.
    bool screenshot(const std::string& file, std::string& why);
    tools::ScriptHost& scriptHost();

    struct State;

  private:
    eng::Engine& engine_;
    std::unique_ptr<State> state_;
};

} // namespace app
