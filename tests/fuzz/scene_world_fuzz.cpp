// Arbitrary bytes as a scene and its template folder, loaded with the game's real component
// types into an engine with a physics world, then run for a few frames. The input is split
// at lines "%%": the first part is the scene, the others are templates T0.json, T1.json, ...
// in a folder of their own, so that templates using templates (chains, doublings, cycles)
// are reached. Besides crashes, leaks and hangs it stops on a broken promise: a failed load
// that woke something or logged other than exactly one error.
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneFiles.h"
#include "tests/fuzz/LoadPromises.h"
#include "game/common/GameTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, emptied for every input.
const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("ap-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d / "scenes");
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const fs::path& dir = folder();
    std::error_code ec;
    fs::remove_all(dir / "templates", ec);
    fs::create_directories(dir / "templates");
    std::string scene;
    std::size_t start = 0;
    for (int part = -1; start <= input.size() && part < 64; ++part) {
        std::size_t end = input.find("\n%%\n", start);
        const std::string text = input.substr(start, end == std::string::npos ? end : end - start);
        if (part < 0)
            scene = text;
        else
            std::ofstream(dir / "templates" / ("T" + std::to_string(part) + ".json"),
                          std::ios::binary)
                << text;
        if (end == std::string::npos)
            break;
        start = end + 4;
    }

    eng::Engine engine;
    engine.log().setPrinting(false);
    registerGameTypes(engine.registry());
    eng::PhysicsWorld::install(engine);
    eng::SceneFiles files(dir.string());
    if (!files.loadSceneText(engine, "fuzz.json", scene)) {
        const std::string& error = files.lastError();
        fuzz::checkFailedLoad(engine, error);
        return 0;
    }
    for (int i = 0; i < 3; ++i)
        engine.frame(1.0f / 60);
    return 0;
}
