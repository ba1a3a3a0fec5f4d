/*
 * Registers the menu's components under their class names and calls the settings function for the
 * panel's types, so one call covers everything the menu scene needs from here.
 */
#include "game/menu/MenuTypes.h"

#include "engine/core/Registry.h"
#include "game/menu/LeveL_Lock.h"
#include "game/menu/LevelSelectionBike.h"
#include "game/menu/MainMenu_Manger.h"
#include "game/menu/MenuToast.h"
#include "game/settings/SettingsPanel.h"

void registerMenuTypes(eng::Registry& registry) {
    registry.add<game::MainMenu_Manger>("MainMenu_Manger");
    registry.add<game::LeveL_Lock>("LeveL_Lock");
    registry.add<game::LevelSelectionBike>("LevelSelectionBike");
    game::registerSettingsTypes(registry); // the panel is in both scenes
    registry.add<game::MenuToast>("MenuToast");
}
