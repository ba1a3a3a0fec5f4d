// Arbitrary bytes as a scene file, on a fresh engine each time, with the fixture templates at
// hand so that uses and "$" references reach real files. Besides crashes, leaks and hangs it
// stops on a broken promise: a failed load that woke something, logged other than exactly one
// error, or failed for a reason the loader did not understand.
#include "engine/scene/SceneFiles.h"
#include "tests/fuzz/LoadPromises.h"
#include "tests/engine/scene/SceneTestTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static eng::SceneFiles files(AP_FUZZ_ASSETS);
    eng::Engine engine;
    engine.log().setPrinting(false);
    scenetest::registerTypes(engine.registry());

    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!files.loadSceneText(engine, "fuzz.json", text)) {
        const std::string& error = files.lastError();
        fuzz::checkFailedLoad(engine, error);
        engine.frame(1.0f / 60);
        if (!engine.scene().objects().empty())
            fuzz::broken("a failed load leaves nothing", error);
        return 0;
    }
    // What loaded must also run, fire its bindings and copy cleanly.
    engine.frame(1.0f / 60);
    for (eng::GameObject* root : engine.scene().roots())
        engine.instantiate(*root);
    std::vector<eng::Ref<scenetest::Probe>> probes;
    for (const auto& o : engine.scene().objects())
        for (scenetest::Probe* p : o->getComponents<scenetest::Probe>())
            probes.emplace_back(p);
    for (const auto& p : probes)
        if (p)
            p->onClick.invoke(engine);
    engine.frame(1.0f / 60);
    return 0;
}
