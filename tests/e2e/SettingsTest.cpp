// The settings panel played as a player does: set from the menu's gear, changed again from a
// level's pause panel, and still there after the game is started anew.
#include "GameSession.h"
#include "Script.h"
#include "Vehicle.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// One script changes settings in two places and a second launch of the same GameSession only reads
// them. The menu and the pause panel change different settings, so the last dump shows that both
// sets survive and that the later visit does not undo the earlier one.
TEST(Settings, KeptAfterARestartWhetherSetInTheMenuOrOnThePausePanel) {
    GameSession game;
    Script first;
    first.waitInactive("Canvas/Game_Splsh", 10)
        .click("Open")
        .waitActive("Canvas/Settings_panel", 5)
        .line("slider Music/Slider 25")
        .line("slider Render_scale/Slider 60")
        .click("Toggle", "left_handed")
        .click("Toggle", "text_size")
        .click("Cycle", "frame_cap")
        .click("Close")
        .waitInactive("Canvas/Settings_panel", 5)
        .dump("menu");
    // Still the same script: the calls only add to its text, and nothing runs until play() gets
    // it.
    first.toModes(kCar1).freePlay().waitScene("Game_Play", 20).wait(1.0);
    first.click("GamePause_function")
        .waitActive("Pause_panel", 5)
        .click("Open")
        .waitActive("HudCanvas/Settings_panel", 5)
        .click("Toggle", "shadows")
        .click("Toggle", "effects_mute")
        .line("slider Steer_keyboard/Slider 140")
        .click("Close")
        .waitInactive("HudCanvas/Settings_panel", 5)
        .dump("paused");
    const RunResult one =
        game.play(first.quit().text(), {"--set", "help_card_car=true", "--ads", "empty"}, 300.0);
    // Stops the test here on a failed run, so its dumps are not read.
    ASSERT_EQ(one.exitCode, 0) << one.report();
    const Dump menu = one.dump("menu");
    ASSERT_TRUE(menu.ok());
    EXPECT_EQ(menu.integer("music_volume"), 25);
    EXPECT_EQ(menu.integer("render_scale"), 60);
    EXPECT_EQ(menu.str("left_handed"), "true");
    // A Toggle by its operation, yet held as a number: one tap leaves 125, where left_handed reads
    // "true".
    EXPECT_EQ(menu.integer("text_size"), 125);
    EXPECT_EQ(menu.integer("frame_cap"), 30);
    EXPECT_TRUE(menu.active("Canvas/Mainmenu")) << "closing goes back where the gear was";
    const Dump paused = one.dump("paused");
    ASSERT_TRUE(paused.ok());
    EXPECT_TRUE(paused.active("HudCanvas/Pause_panel")) << "closing goes back to the pause";
    // Still stopped: closing the settings must not set the level going behind the pause panel.
    EXPECT_EQ(paused.timeScale(), 0.0);

    // A new launch with the same save: everything as the player left it.
    Script second;
    second.waitInactive("Canvas/Game_Splsh", 10).click("Open").dump("again");
    const RunResult two = game.play(second.quit().text(), {"--ads", "empty"}, 120.0);
    ASSERT_EQ(two.exitCode, 0) << two.report();
    const Dump again = two.dump("again");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.integer("music_volume"), 25);
    EXPECT_EQ(again.integer("render_scale"), 60);
    EXPECT_EQ(again.str("left_handed"), "true");
    EXPECT_EQ(again.integer("text_size"), 125);
    // One tap turned shadows off and effects_mute on, so the two started from opposite values.
    EXPECT_EQ(again.str("shadows"), "false");
    EXPECT_EQ(again.str("effects_mute"), "true");
    // Neither script touches music_mute or effects_volume: muting the effects must leave the music
    // alone, and music at 25 must leave the effects at 100.
    EXPECT_EQ(again.str("music_mute"), "false");
    EXPECT_EQ(again.integer("steer_keyboard"), 140);
    EXPECT_EQ(again.integer("effects_volume"), 100);
}

} // namespace
} // namespace e2e
