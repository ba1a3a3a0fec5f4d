#include "app/App.h"

#include "app/PageProbe.h"
#include "app/PerfLog.h"
#include "app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/MemoryRelease.h"
#include "engine/platform/DisplayLoss.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/TerminationWatch.h"
#include "engine/store/Settings.h"
#include "game/flow/DefaultVehicle.h"
#include "game/settings/PlayerSettings.h"
#include "game/state/KeyRanges.h"
#include "game/state/Prefs.h"
#include "tools/InputScript.h"
#include "tools/StateDump.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

namespace app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// Frame clocks add up floats: sixty 1/60 s frames must reach one second.
constexpr double kTimeSlack = 1e-6;

enum Exit { kOk = 0, kFailed = 1, kUsage = 2, kScriptFailed = 3 };

class App {
  public:
    explicit App(const Options& options) : options_(options) {}
    // The engine goes first: its services (the renderer above all) let go of the window and
    // the GL context while both still exist.
    ~App() {
        // Taking the window down still talks to the display. Should it go away now, the run
        // is over and written: end with the run's own exit code, without touching what is
        // being torn down here.
        if (runtime_ && !runtime_->headless())
            eng::onDisplayLost([code = exitCode_] {
                std::fflush(nullptr);
                std::_Exit(code);
            });
        setPageProbe(nullptr, nullptr);
        script_.reset();
        engine_.reset();
        runtime_.reset();
    }

    // Everything up to the first frame. An exit code when the run ends before it.
    std::optional<int> boot() {
        if (!loadScript())
            return kUsage;
        eng::Log& log = engine_->log();
        log.setPrintLevel(options_.logLevel);
        runtime_.emplace(options_, *engine_);
        if (!runtime_->headless())
            eng::onDisplayLost([this] { displayLost(); });
        openSettings();
        if (!applySets())
            return kUsage;
        runtime_->registerTypes(engine_->registry());
        runtime_->installServices();
        runtime_->installSceneLoader(options_.assets);
        game::applyStoredPlayerSettings(*engine_);
        game::chooseDefaultVehicle(engine_->settings(), log, options_.scene);
        if (runtime_->headless() && !options_.quitAfter && !script_)
            log.info("headless with no --quit-after and no script: running until interrupted");

        engine_->scenes().load(options_.scene);
        engine_->applyPendingScene();
        eng::releaseFreedMemory();
        if (eng::terminationRequested())
            return finish(kOk, closedReason());
        if (engine_->scenes().lastLoadFailed())
            return finish(kFailed, "scene '" + options_.scene + "' failed to load");
        setPageProbe(engine_.get(), &runtime_->scriptHost());
        started_ = last_ = runtime_->now();
        loads_ = engine_->scenes().loadCount();
        return std::nullopt;
    }

  private:
    bool loadScript() {
        if (options_.scriptFile.empty())
            return true;
        std::vector<tools::ScriptProblem> problems;
        script_ = tools::InputScript::load(options_.scriptFile, problems);
        for (const tools::ScriptProblem& p : problems)
            std::cerr << options_.scriptFile << ':' << p.line << ": " << p.reason << '\n';
        return script_.has_value();
    }

    void openSettings() {
        eng::Log& log = engine_->log();
        std::string dir = options_.dataDir;
        if (dir.empty()) {
            // An empty XDG_DATA_HOME means "unset"; SDL would put the save folder under "/".
            if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg)
                unsetenv("XDG_DATA_HOME");
            if (char* pref = SDL_GetPrefPath("airport-parking", "game")) {
                dir = pref;
                SDL_free(pref);
            }
        }
        if (dir.empty()) {
            log.error(std::string("no save folder (") + SDL_GetError() +
                      "); settings live in memory for this run");
            engine_->setSettings(eng::Settings::inMemory(log));
            return;
        }
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec)
            log.error("cannot create the data folder " + dir + ": " + ec.message());
        engine_->setSettings(eng::Settings::open(dir, log));
        game::clampStoredValues(engine_->settings(), log);
    }

    // The values were checked while parsing; a failure here is the store's, not the user's.
    bool applySets() {
        for (const auto& [key, value] : options_.sets) {
            std::string error;
            if (!game::setTyped(engine_->settings(), key, value, error)) {
                std::cerr << "--set: " << error << "\nRun with --help for more information.\n";
                return false;
            }
        }
        return true;
    }

  public:
    // One frame of the run: the desktop calls it back to back, a browser once per animation
    // frame. An exit code once the run is over.
    std::optional<int> frame() {
        const bool headless = runtime_->headless();
        float step = kHeadlessFrame;
        if (!headless) {
            if (runtime_->inBackground()) {
                // No game time passes while the player is elsewhere.
                runtime_->idle();
                last_ = runtime_->now();
                if (runtime_->quitRequested())
                    return finish(kOk, closedReason());
                if (quitAfterReached(last_ - started_))
                    return finish(kOk, "quit-after");
                return std::nullopt;
            }
            const double now = runtime_->now();
            step = static_cast<float>(now - last_);
            last_ = now;
        }
        if (script_ && !scriptDone_) {
            switch (script_->advance(*engine_, runtime_->scriptHost())) {
            case tools::InputScript::Status::Running:
                break;
            case tools::InputScript::Status::Finished:
                engine_->log().info("input script finished");
                scriptDone_ = true;
                break;
            case tools::InputScript::Status::Quit:
                return finish(kOk, "script quit");
            case tools::InputScript::Status::Failed:
                engine_->log().error("input script " + options_.scriptFile + ": " +
                                     script_->failure());
                return finish(kScriptFailed, "script failed: " + script_->failure());
            }
        }

        if (perf_)
            perf_->frameStarted();
        engine_->frame(step);
        // A scene's first frame is drawn to the end before the next one starts: the
        // rasteriser's share of its first draws would otherwise hold up the next frame, a
        // second hitch after the load's own.
        runtime_->present(sceneIsNew_);
        sceneIsNew_ = false;
        if (perf_)
            perf_->frameEnded(*engine_, !headless);

        if (engine_->scenes().loadCount() != loads_) {
            loads_ = engine_->scenes().loadCount();
            sceneIsNew_ = true;
            // The old scene's blocks and the loader's scratch are free now, but the
            // allocator would keep their pages; a soak of replays would grow with them.
            eng::releaseFreedMemory();
            if (eng::terminationRequested())
                return finish(kOk, closedReason());
            if (engine_->scenes().lastLoadFailed())
                return finish(kFailed,
                              "scene '" + engine_->scenes().activeName() + "' failed to load");
        }
        if (engine_->quitRequested())
            return finish(kOk, "quit requested");
        if (runtime_->quitRequested())
            return finish(kOk, closedReason());
        const double elapsed =
            headless ? engine_->time().unscaledTime() : runtime_->now() - started_;
        if (quitAfterReached(elapsed))
            return finish(kOk, "quit-after");
        return std::nullopt;
    }

  private:
    // The display went away mid-run: nothing can be drawn or shown any more, but the run's
    // exit is still reported and its dump written before the process ends here.
    [[noreturn]] void displayLost() {
        displayLost_ = true;
        const int code = finish(kFailed, "display lost");
        std::fflush(nullptr);
        std::_Exit(code);
    }

    // The window's close button, or headless an interrupt (Ctrl-C) or the system's quit.
    std::string closedReason() const {
        return runtime_->headless() ? "quit by the system" : "window closed";
    }

    bool quitAfterReached(double elapsed) const {
        return options_.quitAfter && elapsed + kTimeSlack >= *options_.quitAfter;
    }

    // What was asked for at exit is written whatever the reason; an exit file that cannot be
    // written turns a clean exit into a failed one, so that nobody trusts a missing file.
    int finish(int code, const std::string& reason) {
        eng::Log& log = engine_->log();
        if (code == kOk)
            log.info("exit: " + reason);
        else
            log.error("exit: " + reason);
        std::string why;
        if (!options_.screenshot.empty() && displayLost_) {
            log.error("--screenshot: the display is gone; no picture was taken");
        } else if (!options_.screenshot.empty() &&
                   !runtime_->screenshot(options_.screenshot, why)) {
            log.error("--screenshot: " + why);
            if (code == kOk)
                code = kFailed;
        }
        if (perf_ && !perf_->write(options_.perfFile, why)) {
            log.error("--perf: " + why);
            if (code == kOk)
                code = kFailed;
        }
        if (!options_.dumpState.empty() &&
            !tools::writeStateDump(*engine_, options_.dumpState, reason, why)) {
            log.error("--dump-state: " + why);
            if (code == kOk)
                code = kFailed;
        }
        exitCode_ = code;
        return code;
    }

    // A copy: in a browser the run outlives the main() that parsed the command line.
    const Options options_;
    std::unique_ptr<eng::Engine> engine_ = std::make_unique<eng::Engine>();
    std::optional<Runtime> runtime_;
    std::optional<tools::InputScript> script_;
    bool displayLost_ = false;
    int exitCode_ = kFailed; // until finish decides it
    std::unique_ptr<PerfLog> perf_ =
        options_.perfFile.empty() ? nullptr : std::make_unique<PerfLog>();
    double started_ = 0.0;
    double last_ = 0.0;
    int loads_ = 0;
    bool sceneIsNew_ = true; // the next frame is its scene's first
    bool scriptDone_ = false;
};

} // namespace

int run(const Options& options) {
    auto app = std::make_unique<App>(options);
    if (std::optional<int> code = app->boot()) {
        app.reset();
        return eng::runEndedEarly(*code);
    }
    // The frames own the run from here; it ends, and the store closes, after the last one.
    App* running = app.get();
    std::shared_ptr<App> owner = std::move(app);
    return eng::runFrames([running] { return running->frame(); },
                          [owner = std::move(owner)](int) mutable { owner.reset(); });
}

} // namespace app
