// The menus and a level walked without a pointer: by a gamepad (SDL's virtual one, through the
// real controller path) and by the keyboard. Every step goes through the visible focus, and
// each screen is checked as it comes up, so a step that lands on the wrong button shows where.
#include "GameSession.h"
#include "Script.h"

#include <gtest/gtest.h>

#include <cmath>

namespace e2e {
namespace {

// The pad's state is read once a frame: a press is held for a little while.
Script& padPress(Script& s, const std::string& button) {
    return s.line("pad " + button + " down").wait(0.1).line("pad " + button + " up").wait(0.3);
}

Script& keyPress(Script& s, const std::string& key) {
    return s.key(key, true).key(key, false).wait(0.3);
}

std::string focusOf(const Dump& d) {
    return d.json().value("focus", std::string());
}

std::vector<double> playerPosition(const Dump& d) {
    for (const auto& o : d.json()["objects"])
        if (o.value("tag", "") == "Player" && o.contains("position"))
            return o["position"].get<std::vector<double>>();
    return {};
}

TEST(PadAndKeys, APadWalksTheMenuToLevelOneDrivesPausesAndFinishesIt) {
    GameSession session;
    Script s;
    s.line("pad plug-in").wait(1.5);
    padPress(s, "a").dump("shown");    // the first press only shows the focus
    padPress(s, "a").dump("classes");  // PLAY
    padPress(s, "a").dump("showroom"); // the car card
    padPress(s, "a").dump("modes");    // car 1
    padPress(s, "a").dump("levels");   // timed play: the focus starts on PLAY
    padPress(s, "dpup"); // level 5's lock
    padPress(s, "dpleft"); // level 4's
    padPress(s, "dpup");
    padPress(s, "a").dump("marked"); // level 1
    padPress(s, "dpdown");
    padPress(s, "dpdown").dump("onplay");
    padPress(s, "a").waitScene("Game_Play", 20).wait(1.0).dump("help");
    padPress(s, "b").dump("driving"); // the help card's close
    s.line("pad righttrigger 1").line("pad leftx 0.6").wait(2.5).dump("driven");
    s.line("pad righttrigger 0").line("pad leftx 0");
    padPress(s, "start").waitInactive("TestAd/Card", 30).dump("paused");
    padPress(s, "start").dump("resumed");
    s.autopilot(true).waitActive("Complete_panel", 320).wait(1.5).dump("complete");
    s.waitInactive("TestAd/Card", 30);
    s.autopilot(false);
    padPress(s, "dpdown"); // shows the focus on the end panel
    s.dump("endfocus").quit();

    RunResult r = session.play(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.report();

    EXPECT_EQ(focusOf(r.dump("shown")), "Canvas/Mainmenu/Play_button");
    EXPECT_TRUE(r.dump("classes").active("Canvas/Vehicle_Selection"));
    EXPECT_TRUE(r.dump("showroom").active("Canvas/Car_selection"));
    EXPECT_TRUE(r.dump("modes").active("Canvas/modes"));
    EXPECT_EQ(r.dump("modes").integer("Car_number"), 1);
    EXPECT_TRUE(r.dump("levels").active("Canvas/Level_select"));
    EXPECT_EQ(r.dump("levels").str("Free_Time"), "time");
    EXPECT_EQ(focusOf(r.dump("levels")), "Canvas/Level_select/Play_button")
        << "not the locked level in the middle, whose press is an ad";
    EXPECT_EQ(focusOf(r.dump("marked")), "Canvas/Level_select/Levels/Level_1");
    EXPECT_EQ(r.dump("marked").integer("Level_Number"), 1);
    EXPECT_EQ(focusOf(r.dump("onplay")), "Canvas/Level_select/Play_button");

    const Dump help = r.dump("help");
    EXPECT_EQ(help.scene(), "Game_Play");
    EXPECT_TRUE(help.active("Help_card")) << "level 1 opens the help card";
    EXPECT_EQ(help.text("Help_card/Card/Keyboard/Heading"), "GAMEPAD") << "a pad is plugged in";
    EXPECT_NE(help.text("Help_card/Card/Keyboard/Lines").find("RT   accelerate"), std::string::npos);
    const Dump driving = r.dump("driving");
    EXPECT_FALSE(driving.active("Help_card"));
    EXPECT_EQ(driving.timeScale(), 1.0);

    const auto from = playerPosition(driving), to = playerPosition(r.dump("driven"));
    ASSERT_EQ(from.size(), 3u);
    ASSERT_EQ(to.size(), 3u);
    EXPECT_GT(std::hypot(to[0] - from[0], to[2] - from[2]), 3.0) << "the trigger is the gas";

    const Dump paused = r.dump("paused");
    EXPECT_TRUE(paused.active("Pause_panel"));
    EXPECT_EQ(paused.timeScale(), 0.0);
    const Dump resumed = r.dump("resumed");
    EXPECT_FALSE(resumed.active("Pause_panel"));
    EXPECT_EQ(resumed.timeScale(), 1.0);

    EXPECT_TRUE(r.dump("complete").active("Complete_panel"));
    EXPECT_EQ(r.dump("complete").integer("car_one_level"), 1);
    EXPECT_EQ(focusOf(r.dump("endfocus")), "HudCanvas/Complete_panel/Card/Buttons/Nextbutton")
        << "the end panel takes the focus once the game stands still, on the way on";
}

TEST(PadAndKeys, TheKeyboardWalksTheWholeMenuToALevelAndBack) {
    GameSession session;
    Script s;
    s.wait(1.5);
    keyPress(s, "Tab");
    keyPress(s, "Escape"); // the main screen's back is the exit question, after a video ad
    s.waitInactive("TestAd/Card", 30).wait(0.3).dump("exitquestion");
    keyPress(s, "Escape").dump("main"); // and its back is no; the focus is back on PLAY
    keyPress(s, "Return").dump("classes");
    keyPress(s, "Backspace").dump("backtomain");
    keyPress(s, "Return").dump("classes2");
    keyPress(s, "Space").dump("showroom");
    keyPress(s, "Return").dump("modes");
    keyPress(s, "Return").dump("levels");
    keyPress(s, "Escape").dump("backtomodes");
    keyPress(s, "Return").dump("levels2");
    keyPress(s, "Return").waitScene("Game_Play", 20).wait(1.0);
    keyPress(s, "Return").dump("closed"); // the help card's close
    keyPress(s, "Down").dump("drivingfocus");
    // Pausing asks for an interstitial, which the test network shows over the panel a while.
    keyPress(s, "P").waitInactive("TestAd/Card", 30).dump("paused");
    keyPress(s, "P").dump("resumed");
    keyPress(s, "Escape").waitInactive("TestAd/Card", 30).dump("paused2");
    keyPress(s, "Escape").dump("resumed2");
    keyPress(s, "Escape").waitInactive("TestAd/Card", 30);
    keyPress(s, "Tab").dump("pausefocus"); // from RESUME, where the focus starts
    keyPress(s, "Tab").dump("onmenu");
    keyPress(s, "Return").waitScene("MainMenu", 20).wait(0.5).dump("menu");
    // The settings panel goes back with Escape too, to the main screen and not past it.
    s.waitInactive("Canvas/Game_Splsh", 10).click("Open").waitActive("Canvas/Settings_panel", 5);
    keyPress(s, "Escape").waitInactive("Canvas/Settings_panel", 5).dump("settingsclosed").quit();

    RunResult r = session.play(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.report();

    EXPECT_TRUE(r.dump("exitquestion").active("Canvas/Exit"));
    EXPECT_FALSE(r.dump("settingsclosed").active("Canvas/Exit"));
    EXPECT_TRUE(r.dump("main").active("Canvas/Mainmenu"));
    EXPECT_FALSE(r.dump("main").active("Canvas/Exit"));
    EXPECT_TRUE(r.dump("classes").active("Canvas/Vehicle_Selection"));
    EXPECT_TRUE(r.dump("backtomain").active("Canvas/Mainmenu"));
    EXPECT_TRUE(r.dump("classes2").active("Canvas/Vehicle_Selection"));
    EXPECT_TRUE(r.dump("showroom").active("Canvas/Car_selection"));
    EXPECT_TRUE(r.dump("modes").active("Canvas/modes"));
    EXPECT_TRUE(r.dump("levels").active("Canvas/Level_select"));
    EXPECT_TRUE(r.dump("backtomodes").active("Canvas/modes"));
    EXPECT_TRUE(r.dump("levels2").active("Canvas/Level_select"));
    EXPECT_EQ(focusOf(r.dump("levels2")), "Canvas/Level_select/Play_button")
        << "Return, Return, ... plays the level marked";

    const Dump closed = r.dump("closed");
    EXPECT_EQ(closed.scene(), "Game_Play");
    EXPECT_FALSE(closed.active("Help_card"));
    EXPECT_EQ(closed.timeScale(), 1.0);
    EXPECT_EQ(focusOf(r.dump("drivingfocus")), "") << "while driving the arrows steer";
    EXPECT_TRUE(r.dump("paused").active("Pause_panel"));
    EXPECT_EQ(r.dump("paused").timeScale(), 0.0);
    EXPECT_FALSE(r.dump("resumed").active("Pause_panel"));
    EXPECT_TRUE(r.dump("paused2").active("Pause_panel"));
    EXPECT_FALSE(r.dump("resumed2").active("Pause_panel"));
    EXPECT_EQ(r.dump("resumed2").timeScale(), 1.0);
    EXPECT_EQ(focusOf(r.dump("pausefocus")), "HudCanvas/Pause_panel/Card/Buttons/Replay");
    EXPECT_EQ(focusOf(r.dump("onmenu")), "HudCanvas/Pause_panel/Card/Buttons/Main_menu");
    EXPECT_EQ(r.dump("menu").scene(), "MainMenu");
}

} // namespace
} // namespace e2e
