// The help card of the shipped heads-up display: it opens by itself on the first level of each
// class until it has been closed once, the pause panel's "?" brings it back, it lists the
// controls of the steering scheme in use, and the game stands still while it is up.
#include "../../fixtures/flow/HudFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GamePlay.h"
#include "game/flow/HelpCard.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>


namespace {

// Drives the display through its buttons, found by the operation they carry, so a test can press
// only what a player could reach at that moment.
class HelpCardTest : public ::testing::Test, protected flowtest::HudFixture {
  protected:
    // ASSERT_TRUE returns from the function it stands in, which must therefore be void; hence this
    // small wrapper.
    void load(const char* mode, int level) { ASSERT_TRUE(loadHud(mode, level)); }
    bool cardUp() { return at("Help/Help_card").activeInHierarchy(); }
    // Clicks the first button that is active in the hierarchy and has both this operation and this
    // argument; a hidden one does not count, and finding none fails the test. It returns straight
    // after the click, so the loop never goes on over objects the click may have changed.
    void press(const std::string& op, const std::string& arg = "") {
        for (const auto& o : f.engine.scene().objects())
            if (auto* b = o->getComponent<eng::Button>(); b && o->activeInHierarchy() &&
                                                          b->onClick.opName() == op &&
                                                          b->onClick.argText() == arg) {
                b->click();
                return;
            }
        FAIL() << "no active button for " << op << " " << arg;
    }
    float timeScale() { return f.engine.time().timeScale(); }
    std::string text(const std::string& path) { return at(path).getComponent<eng::Text>()->text; }
};

TEST_F(HelpCardTest, OpensOnceOnTheFirstLevelOfEachClassAndHoldsTheGameStill) {
    struct Visit {
        const char* mode;
        int level;
        bool opens;
    } visits[] = {
        {"car", 2, false},                    // not the first level
        {"car", 1, true},  {"car", 1, false}, // closed once: not again
        {"bike", 1, true}, {"bike", 1, false}, {"car", 1, false},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(std::string(v.mode) + " level " + std::to_string(v.level));
        load(v.mode, v.level);
        ASSERT_EQ(cardUp(), v.opens);
        if (!v.opens) {
            EXPECT_EQ(timeScale(), 1.0f);
            continue;
        }
        // Converted to std::string so that the text is compared and not the two pointers.
        EXPECT_EQ(text("Help_card/Card/Title"),
                  v.mode == std::string("car") ? "HOW TO DRIVE" : "HOW TO RIDE");
        const double gameTime = f.engine.time().time();
        f.run(5.0);
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_EQ(f.engine.time().time(), gameTime) << "no game time passes under the card";
        EXPECT_TRUE(text("Objective/Objective_text").empty()) << "the banner waits too";
        press("Close");
        EXPECT_FALSE(cardUp());
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(f.store().getString(game::HelpCard::seenKey(v.mode)), "true");
    }
}

TEST_F(HelpCardTest, QuestionMarkOnThePausePanelBringsItBackAndClosesOntoThePause) {
    // Marked as already seen, so the level starts without the card and the one shown later can
    // only come from the button.
    f.store().setString(keys::help_card_car, "true");
    load("car", 1);
    ASSERT_FALSE(cardUp());
    press("GamePause_function");
    press("Show");
    ASSERT_TRUE(cardUp());
    f.run(1.0);
    // Closing has to give back the time scale the card found, here the pause's 0; setting it to 1
    // would let the level run behind the open pause panel.
    press("Close");
    EXPECT_FALSE(cardUp());
    EXPECT_TRUE(at("Pause_panel").activeInHierarchy());
    EXPECT_EQ(timeScale(), 0.0f) << "still paused: the pause panel is waiting";
    press("Resume_function");
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(HelpCardTest, ListsTheControlsOfTheSteeringSchemeInUse) {
    f.store().setString(keys::help_card_car, "true");
    load("car", 1);
    const struct {
        const char* scheme;
        const char* screen;
        bool tiltKeys;
    } schemes[] = {{"steering", "Wheel", false},
                   {"LftRigjtBtns", "\u25C0 \u25B6", false},
                   {"tilt", "Tilt the phone", true}};
    for (const auto& s : schemes) {
        SCOPED_TRACE(s.scheme);
        // The scheme buttons show only beside the car kit's controls, which this scene has not.
        game::GamePlay::instance(f.engine)->Control(s.scheme);
        press("GamePause_function");
        press("Show");
        const std::string onScreen = text("On_screen/Lines");
        const std::string keys = text("Keyboard/Lines");
        // rfind at position 0 is a prefix test: the steering control of the scheme must be the
        // first thing listed.
        EXPECT_EQ(onScreen.rfind(s.screen, 0), 0u) << onScreen;
        EXPECT_NE(onScreen.find("RESET"), std::string::npos);
        EXPECT_NE(keys.find("W or"), std::string::npos);
        EXPECT_NE(keys.find("R   "), std::string::npos) << "the reset key";
        // The J and L keys belong to the tilt scheme alone, so they must be missing for the other
        // two.
        EXPECT_EQ(keys.find("J L") != std::string::npos, s.tiltKeys) << keys;
        EXPECT_TRUE(at("Help_card/Card/Keyboard").activeInHierarchy()) << "no tilt sensor here";
        press("Close");
        // Back to play before the next scheme, since the pause button is hidden while the pause
        // panel is up and press would not find it.
        press("Resume_function");
    }
}

// The lines come from static functions, so no engine is needed. The car's "A   handbrake" shows
// that the word searched for is the one really used, which gives the bike's missing matches their
// meaning. The bike is asked with the Wheel scheme and still lists the arrow buttons.
TEST(HelpCardLines, TheBikeHasNoHandbrake) {
    const std::string keys = game::HelpCard::keyboardLines("bike", game::HelpCard::Scheme::Wheel);
    const std::string screen = game::HelpCard::screenLines("bike", game::HelpCard::Scheme::Wheel);
    EXPECT_EQ(keys.find("handbrake"), std::string::npos);
    EXPECT_EQ(screen.find("handbrake"), std::string::npos);
    EXPECT_EQ(game::HelpCard::padLines("bike").find("handbrake"), std::string::npos);
    EXPECT_NE(game::HelpCard::padLines("car").find("A   handbrake"), std::string::npos);
    EXPECT_NE(screen.find("\u25C0 \u25B6"), std::string::npos) << "the bike steers by buttons";
}

} // namespace
