// The layers a run is made of, plugged in one by one. Each service joins the engine here;
// those that take part in the frame also join as systems, in the order the frame needs them:
// the platform pumps events, input applies them, the interface routes the pointers input
// saw; physics steps; the renderer draws last.
#include "app/Runtime.h"

#include "adsdk/TestAdNetworks.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TerminationWatch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneFiles.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"
#include "game/common/GameTypes.h"
#include "tools/Autopilot.h"
#include "tools/EngineScriptHost.h"

#include <SDL.h>

#include <algorithm>

namespace app {

#ifndef __EMSCRIPTEN__
namespace {
constexpr double kMinFrameSeconds = 1.0 / 250.0;
} // namespace
#endif

struct Runtime::State {
    // Shared with the engine, which lists it as a service; the runtime's share keeps the
    // window and its GL context alive until the engine's renderer has let go of them.
    std::shared_ptr<eng::Platform> platform;
    std::shared_ptr<eng::Renderer> renderer;
    std::unique_ptr<tools::EngineScriptHost> host;
    std::string assetsDir;
    adsdk::TestNetworkOptions ads;
    double lastPresent = 0.0;
    bool autopilot = false;
    std::array<float, 4> safeArea{};
    tools::Autopilot::Hands autopilotHands = tools::Autopilot::Hands::Bot;
};

Runtime::Runtime(const Options& options, eng::Engine& engine)
    : engine_(engine), state_(std::make_unique<State>()) {
    eng::PlatformOptions p;
    p.headless = options.headless;
    p.width = options.width;
    p.height = options.height;
    p.fullscreen = options.fullscreen;
    state_->platform = eng::Platform::create(p, engine_.log());
    if (!options.headless && !state_->platform->hasWindow())
        engine_.log().error("no window could be opened; running without one");
    state_->assetsDir = options.assets;
    state_->ads.fill = options.ads;
    state_->ads.videoResult = options.videoResult;
    state_->autopilot = options.autopilot;
    state_->safeArea = options.safeArea;
    tools::Autopilot::parseHands(options.autopilotHands, state_->autopilotHands);
    engine_.addService(state_->platform);
    engine_.addSystem(state_->platform.get());
    state_->host = std::make_unique<tools::EngineScriptHost>(
        engine_,
        [this](const std::string& file, std::string& why) { return screenshot(file, why); });
}

Runtime::~Runtime() = default;

bool Runtime::headless() const {
    return state_->platform->headless();
}
double Runtime::now() const {
    return state_->platform->now();
}
bool Runtime::inBackground() const {
    return state_->platform->inBackground();
}
bool Runtime::quitRequested() const {
    return state_->platform->quitRequested();
}

void Runtime::idle() {
    state_->platform->beginFrame(engine_);
#ifndef __EMSCRIPTEN__
    SDL_Delay(16); // a browser waits for its next animation frame instead
#endif
}

void Runtime::present(bool finish) {
    if (headless())
        return;
    state_->platform->swapBuffers();
    if (finish)
        state_->platform->finishFrames();
    // Vsync paces a window; where the driver ignores it, a floor on the frame time keeps a
    // menu from spinning a core at thousands of frames a second.
#ifndef __EMSCRIPTEN__
    // The player's frame-rate cap lengthens that floor.
    double floor = kMinFrameSeconds;
    if (int cap = state_->platform->frameRateCap(); cap > 0)
        floor = std::max(floor, 1.0 / cap);
    const double elapsed = now() - state_->lastPresent;
    if (elapsed < floor)
        SDL_Delay(static_cast<Uint32>((floor - elapsed) * 1000.0));
    state_->lastPresent = now();
#endif
}

void Runtime::registerTypes(eng::Registry& registry) {
    registerGameTypes(registry);
}

void Runtime::installServices() {
    eng::Platform& platform = *state_->platform;
    eng::Log& log = engine_.log();

    // The bot presses keys ahead of the input system, so that they count in the same frame;
    // scripts switch it through the engine's service.
    tools::Autopilot::Options pilot;
    pilot.roadGraphFile = state_->assetsDir + "/roadgraph.json";
    pilot.enabled = state_->autopilot;
    pilot.hands = state_->autopilotHands;
    auto autopilot = std::make_shared<tools::Autopilot>(std::move(pilot));
    engine_.addService(autopilot);
    engine_.addSystem(autopilot.get());

    auto input = std::make_shared<eng::Input>();
    input->attach(platform);
    engine_.addService(input);
    engine_.addSystem(input.get());

    eng::UiOptions uiOptions;
    uiOptions.assetsDir = state_->assetsDir;
    auto ui = std::make_shared<eng::UiSystem>(engine_, uiOptions);
    ui->attach(platform);
    // Each panel's own way back, as the scenes name its button: the menu screens' back
    // arrows, the popups' no and ok, the store's home, the main screen's exit question, the
    // pause panel's resume, the help card's close and the settings panel's done. Escape,
    // Backspace and pad B press it.
    ui->focus().setBackNames({"Back_button", "No_button", "Ok_button", "Home_exit", "Exit_button",
                              "Resume", "Close", "no", "Done_button"});
    // Where the focus starts on a panel that has a way on: the level lists' play button (the
    // middle of the screen holds a locked level, whose press is an ad) and the complete
    // panel's next level (its middle button plays the same level again).
    ui->focus().setForwardNames({"Play_button", "Nextbutton"});
    const auto& safe = state_->safeArea;
    ui->setSafeInsets({safe[0], safe[1], safe[2], safe[3]});
    engine_.addService(ui);
    engine_.addSystem(ui.get());

    eng::PhysicsWorld::install(engine_);

    eng::AudioOptions audio;
    audio.openDevice = !platform.headless();
    auto sound = std::make_shared<eng::Audio>(log, audio);
    sound->attach(platform);
    engine_.addService(sound);
    engine_.addSystem(sound.get()); // game sounds hold while game time stands still

    // The desktop build plays with the test networks; --ads and --video-result steer them.
    adsdk::installTestAdNetworks(engine_, state_->ads).setWindowed(!platform.headless());

    state_->renderer = std::make_shared<eng::Renderer>(platform, log);
    state_->renderer->setAssetsDir(state_->assetsDir);
    ui->attachRenderer(state_->renderer);
    engine_.addService(state_->renderer);
    engine_.addSystem(state_->renderer.get());
}

void Runtime::installSceneLoader(const std::string& assetsDir) {
    auto& files = engine_.addService(std::make_shared<eng::SceneFiles>(assetsDir));
    files.install(engine_);
    // A load runs between two frames, where no quit event is seen: it asks on its own.
    eng::watchTermination();
    files.setStopCheck([] { return eng::terminationRequested(); });
}

bool Runtime::screenshot(const std::string& file, std::string& why) {
    eng::Renderer* renderer = state_->renderer.get();
    if (!renderer) {
        why = "there is no renderer";
        return false;
    }
    // Headless nothing is drawn unless asked: draw the current state once, without a frame
    // passing, so the picture shows exactly what the dump describes.
    if (headless()) {
        renderer->requestFrame();
        renderer->render(engine_);
    }
    if (!renderer->screenshot(file)) {
        why = "no picture for " + file + " (see the log)";
        return false;
    }
    return true;
}

tools::ScriptHost& Runtime::scriptHost() {
    return *state_->host;
}

} // namespace app
