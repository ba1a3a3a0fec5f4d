/*
 * Pairs the level flow's component classes with their scene names. The strings are independent of
 * the C++ identifiers: renaming a class leaves scenes working, while changing a string breaks any
 * scene that still uses the old one.
 */
#include "game/flow/FlowTypes.h"

#include "engine/core/Registry.h"
#include "game/flow/BlackScreen.h"
#include "game/flow/Controls.h"
#include "game/flow/GamePlay.h"
#include "game/flow/Horn_play.h"
#include "game/flow/Objective.h"
#include "game/flow/Slider_Value.h"
#include "game/flow/Timer.h"

void registerFlowTypes(eng::Registry& registry) {
    registry.add<game::GamePlay>("GamePlay");
    registry.add<game::Timer>("Timer");
    registry.add<game::Objective>("Objective");
    registry.add<game::Controls>("Controls");
    registry.add<game::Horn_play>("Horn_play");
    registry.add<game::BlackScreen>("BlackScreen");
    registry.add<game::Slider_Value>("Slider_Value");
}
