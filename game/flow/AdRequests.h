// How the level flow asks for ads. The request goes to the live ads manager when the scene
// has one; either way it is logged at info level, so a run's log shows every moment the game
// asked for an ad even when no network could serve it.
#pragma once

namespace eng {
class Engine;
}

namespace game {

enum class AdRequest { ShowInterstitial, ShowLumen, ShowVireoAd };

const char* adRequestName(AdRequest request);
void requestAd(eng::Engine& engine, AdRequest request);

} // namespace game
