/*
 * Shows a card of driving controls over a stopped clock, and restarts the clock when the card
 * closes. The text is built from the stored mode, the kit's steering flags and whether a pad is
 * connected. Show notes whether the game was running, update keeps the clock at zero while the
 * card is up, and Close uses that note to decide whether to let the game run again. A stored flag
 * per mode keeps the card from opening by itself once it has been closed.
 */
#include "game/flow/HelpCard.h"

#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "game/flow/GamePlay.h"
#include "game/state/Keys.h"
#include "game/state/Prefs.h"
#include "kits/car/CarKitSettings.h"

namespace game {

void HelpCard::describe(eng::Describe<HelpCard>& d) {
    d.field("card", &HelpCard::card)
        .field("title", &HelpCard::title)
        .field("keyboardColumn", &HelpCard::keyboardColumn)
        .field("keyboardHeading", &HelpCard::keyboardHeading)
        .field("keyboardText", &HelpCard::keyboardText)
        .field("screenText", &HelpCard::screenText)
        .op("Show", &HelpCard::Show)
        .op("Close", &HelpCard::Close);
}

// Null for any other mode: the card then never opens by itself, and closing it stores nothing.
const char* HelpCard::seenKey(const std::string& mode) {
    if (mode == values::Car)
        return keys::help_card_car;
    if (mode == values::Bike)
        return keys::help_card_bike;
    return nullptr;
}

std::string HelpCard::keyboardLines(const std::string& mode, Scheme scheme) {
    const bool car = mode == values::Car;
    std::string lines = "W or \u2191   accelerate\n"
                        "S or \u2193   brake, hold to reverse\n"
                        "A D or \u2190 \u2192   steer\n";
    if (car)
        lines += "Space   handbrake\n";
    if (car && scheme == Scheme::Tilt)
        lines += "J L   tilt to steer\n";
    lines += "C   change the view\n"
             "R   back onto the road";
    return lines;
}

std::string HelpCard::padLines(const std::string& mode) {
    std::string lines = "Left stick or d-pad   steer\n"
                        "RT   accelerate\n"
                        "LT   brake, hold to reverse\n";
    if (mode == values::Car)
        lines += "A   handbrake\n";
    lines += "Y   change the view\n"
             "BACK   back onto the road\n"
             "B   horn\n"
             "START   pause";
    return lines;
}

std::string HelpCard::screenLines(const std::string& mode, Scheme scheme) {
    // The scheme is ignored here, since the steering schemes apply to the car kit only.
    if (mode != values::Car)
        return "\u25C0 \u25B6   steer\n"
               "GAS   accelerate\n"
               "BRAKE   brake, hold to reverse\n"
               "RESET   back onto the road\n"
               "HORN   sound the horn";
    std::string lines;
    switch (scheme) {
    case Scheme::Wheel:
        lines = "Wheel   turn it to steer\n";
        break;
    case Scheme::Tilt:
        lines = "Tilt the phone to steer\n";
        break;
    case Scheme::Buttons:
        lines = "\u25C0 \u25B6   steer\n";
        break;
    }
    lines += "GAS   accelerate\n"
             "BRAKE   brake, hold to reverse\n"
             "P   handbrake\n"
             "RESET   back onto the road\n"
             "WHEEL TILT ARROWS   steering";
    return lines;
}

// Tilt wins if both flags are set; with neither set, the arrow buttons steer.
HelpCard::Scheme HelpCard::currentScheme() const {
    const auto& kit = kits::CarKitSettings::of(engine());
    if (kit.useAccelerometerAsSteer)
        return Scheme::Tilt;
    return kit.useSteeringWheelAsSteer ? Scheme::Wheel : Scheme::Buttons;
}

// Runs on every Show, so a reopened card follows a scheme chosen since. Each text is optional, and
// an unset one is skipped.
void HelpCard::fill() {
    const std::string mode = store().getString(keys::Mode);
    const Scheme scheme = currentScheme();
    if (auto* t = title.get())
        t->text = mode == values::Bike ? "HOW TO RIDE" : "HOW TO DRIVE";
    const auto* input = engine().service<eng::Input>();
    // Remembered so that update can tell when a pad comes or goes.
    padShown_ = input && input->padCount() > 0;
    if (auto* t = keyboardHeading.get())
        t->text = padShown_ ? "GAMEPAD" : "KEYBOARD";
    if (auto* t = keyboardText.get())
        t->text = padShown_ ? padLines(mode) : keyboardLines(mode, scheme);
    if (auto* t = screenText.get())
        t->text = screenLines(mode, scheme);
    // A device with a tilt sensor is held in the hands: its player has no keyboard to read of,
    // though a pad may be plugged into it.
    if (auto* column = keyboardColumn.get())
        column->setActive(padShown_ || !(input && input->hasAccelerometer()));
}

void HelpCard::start() {
    auto& s = store();
    const char* key = seenKey(s.getString(keys::Mode));
    // With mode Car, level 1 and no flag stored the card opens; on level 2, or once the flag is
    // set, it stays shut.
    if (key && s.getInt(keys::Level_Number) == 1 && !isTrue(s, key)) {
        Show();
        resumeOnClose_ = true; // the level is about to run, whatever the last scene left
    }
}

bool HelpCard::isOpen() const {
    const auto* c = card.get();
    return c && c->activeSelf();
}

void HelpCard::Show() {
    eng::GameObject* c = card.get();
    if (!c) {
        log().error("HelpCard: no card to show");
        return;
    }
    // Taken only when the card goes from closed to open. A second Show would find the clock
    // already at zero, note false, and leave the game frozen after Close. Opened over a paused
    // game, it notes false rightly.
    if (!c->activeSelf())
        resumeOnClose_ = time().timeScale() > 0.0f;
    fill();
    c->setActive(true);
    time().setTimeScale(0.0f);
}

void HelpCard::Close() {
    if (!isOpen())
        return;
    card->setActive(false);
    // Stored on closing and not on showing, so a level left with the card still up shows it again
    // next time.
    if (const char* key = seenKey(store().getString(keys::Mode)))
        setFlag(store(), key, true);
    GamePlay* gameplay = GamePlay::instance(engine()).get();
    // With the pause panel up the clock stays at zero; resuming is then that panel's job.
    const bool pauseUp = gameplay && gameplay->Pause_panel && gameplay->Pause_panel->activeSelf();
    if (resumeOnClose_ && !pauseUp)
        time().setTimeScale(1.0f);
    resumeOnClose_ = false;
}

void HelpCard::update() {
    if (!isOpen())
        return;
    // The controller starts the clock when the level starts; the card holds it still.
    if (time().timeScale() != 0.0f)
        time().setTimeScale(0.0f);
    const auto* input = engine().service<eng::Input>();
    // Compares presence, not the count: going from 0 pads to 1 rewrites the card, from 1 to 2 does
    // not.
    if (input && (input->padCount() > 0) != padShown_)
        fill();
    if (input && (input->keyDown("return") || input->keyDown("escape")))
        Close();
}

} // namespace game
