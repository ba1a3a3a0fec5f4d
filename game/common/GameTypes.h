// Every component type a game scene may name: the engine's, the vehicle kits' and each game
// folder's own. The game registers them all once per engine; so do the tests and the fuzzer
// that load the game's real scenes, so that what they load is what a player gets.
#pragma once

namespace eng {
class Registry;
}

void registerGameTypes(eng::Registry& registry);
