/*
 * Ties the level flow's component classes to the names under which scenes create them. The string,
 * not the class name, is what a scene file must match: a class can be renamed freely, while a
 * changed string breaks the scenes that use it. A new flow component needs its own line here
 * before a scene can name it.
 */
#include "game/flow/FlowTypes.h"

#include "engine/core/Registry.h"
#include "game/flow/BlackScreen.h"
#include "game/flow/Controls.h"
#include "game/flow/GamePlay.h"
#include "game/flow/HelpCard.h"
#include "game/flow/Horn_play.h"
#include "game/flow/Objective.h"
#include "game/flow/ObjectiveLine.h"
#include "game/flow/ControlButtons.h"
#include "game/flow/ResetOffer.h"
#include "game/flow/Slider_Value.h"
#include "game/flow/Speedometer.h"
#include "game/flow/Timer.h"
#include "game/flow/VehicleReset.h"
#include "game/settings/SettingsPanel.h"

void registerFlowTypes(eng::Registry& registry) {
    registry.add<game::GamePlay>("GamePlay");
    registry.add<game::Timer>("Timer");
    registry.add<game::Objective>("Objective");
    registry.add<game::Controls>("Controls");
    registry.add<game::Horn_play>("Horn_play");
    registry.add<game::ControlButtons>("ControlButtons");
    registry.add<game::BlackScreen>("BlackScreen");
    registry.add<game::Slider_Value>("Slider_Value");
    registry.add<game::HelpCard>("HelpCard");
    registry.add<game::ObjectiveLine>("ObjectiveLine");
    registry.add<game::VehicleReset>("VehicleReset");
    registry.add<game::ResetOffer>("ResetOffer");
    registry.add<game::Speedometer>("Speedometer");
    // Called from here, so whoever registers the flow types must not register the settings types
    // again.
    game::registerSettingsTypes(registry); // the panel is in both scenes
}
