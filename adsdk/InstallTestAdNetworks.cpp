// Wires the test networks into an engine: the clock, the service the game asks for, and the
// screen's effect on the rest of the game while an ad is up.
#include "adsdk/TestAdNetworks.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace adsdk {

TestAdNetworks& installTestAdNetworks(eng::Engine& engine, const TestNetworkOptions& options) {
    // The engine keeps a raw pointer to each system: take the old one out before it goes.
    if (auto* old = engine.service<TestAdNetworks>())
        engine.removeSystem(old);
    auto nets =
        std::make_shared<TestAdNetworks>(options, &engine.log(), engine.time().unscaledTime());
    TestAdNetworks& ref = engine.addService(nets);
    engine.addSystem(&ref);
    engine.addService(std::make_shared<AdNetworks>(ref.networks()));
    // A full-screen ad has the player's attention: nothing held stays held, and the game
    // falls silent until it is gone. The presses themselves land on the ad's own screen.
    eng::Engine* e = &engine;
    ref.attach(engine);
    ref.setVisibilityListener([e](bool up) {
        if (auto* audio = e->service<eng::Audio>())
            audio->setPaused(up);
        if (up)
            if (auto* input = e->service<eng::Input>())
                input->releaseAll();
    });
    return ref;
}

} // namespace adsdk
