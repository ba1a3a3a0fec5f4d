#include "game/flow/GamePlay.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/store/Settings.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/OpenLink.h"
#include "game/flow/AdRequests.h"
#include "game/flow/Controls.h"
#include "game/flow/HelpCard.h"
#include "game/state/Keys.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {
constexpr int kLastLevel = 6;
} // namespace

void GamePlay::describe(eng::Describe<GamePlay>& d) {
    d.field("Gameplay_panel", &GamePlay::Gameplay_panel)
        .field("Com_text", &GamePlay::Com_text)
        .field("Pause_panel", &GamePlay::Pause_panel)
        .field("Fail_panel", &GamePlay::Fail_panel)
        .field("Nextbutton", &GamePlay::Nextbutton)
        .field("Complete_panel", &GamePlay::Complete_panel)
        .field("rate_pop", &GamePlay::rate_pop)
        .field("main_camera", &GamePlay::main_camera)
        .field("truck_postion", &GamePlay::truck_postion)
        .field("totlecoins", &GamePlay::totlecoins)
        .field("reward", &GamePlay::reward)
        .field("failReason", &GamePlay::failReason)
        .field("level_coins", &GamePlay::level_coins)
        .field("packageId", &GamePlay::packageId)
        .op("GamePause_function", &GamePlay::GamePause_function)
        .op("Resume_function", &GamePlay::Resume_function)
        .op("GameFail_function", &GamePlay::GameFail_function)
        .op("GameComplete_function", &GamePlay::GameComplete_function)
        .op("RePlay_function", &GamePlay::RePlay_function)
        .op("NextLevel_function", &GamePlay::NextLevel_function)
        .op("Mainmenu_function", &GamePlay::Mainmenu_function)
        .op("Rate_us", &GamePlay::Rate_us)
        .op("Control", &GamePlay::Control)
        .op("Aeroplane_postion", &GamePlay::Aeroplane_postion);
}

// Read from the settings on each call, so a level number stored by NextLevel_function() counts at
// once.
int GamePlay::level() const {
    return engine().settings().getInt(keys::Level_Number);
}

// A button without its click sound still does its job.
void GamePlay::click() {
    if (auto* a = audio.get())
        a->play();
}

// The heads-up display is a template shared by both gameplay scenes, and a template cannot
// point at the scene around it; so a scene piece it leaves empty is the scene's one object
// named as the field.
void GamePlay::adoptSceneObject(eng::Ref<eng::GameObject>& field) {
    // A reference the scene has already set is kept, and one without a field name gives nothing to
    // search for.
    if (field || !field.field())
        return;
    const auto found = engine().scene().findByTail(field.field());
    // With no match or several the field stays empty, since picking one of two would be a guess.
    if (found.size() == 1)
        field = found.front();
}

void GamePlay::start() {
    audio = getComponent<eng::AudioSource>();
    adoptSceneObject(main_camera);
    adoptSceneObject(truck_postion);
    auto& s = store();
    const int L = level();
    // The steps below each stand alone: a scene piece that is missing, or a level the reward
    // table lacks, is reported and skipped, but the controller is still published and the
    // clock still runs, so the level can end.
    engine().guarded(*this, "start", [&] {
        if (s.getString(keys::Mode) == values::Car && L == 1)
            main_camera->transform().setPosition(truck_postion->transform().position());
    });
    engine().guarded(*this, "start", [&] { s.setInt(keys::level_coins, level_coins[L - 1]); });
    instance(engine()) = this;
    if (auto* platform = engine().service<eng::Platform>())
        departures_ = platform->departures();
    time().setTimeScale(1.0f);
    if (s.getString(keys::video_unlock) == values::True)
        Nextbutton->setActive(false);
    for (const auto& o : engine().scene().objects())
        if (auto* card = o->getComponent<HelpCard>())
            helpCard_ = card;
    // The arrows and the pad drive while the level runs; only a panel over the frozen game
    // (pause, the end panels, the help card) is theirs to walk through.
    if (auto* ui = engine().service<eng::UiSystem>())
        ui->focus().setActiveWhen([&t = time()] { return t.timeScale() == 0.0f; });
}

void GamePlay::pauseKeys() {
    auto* input = engine().service<eng::Input>();
    if (!input)
        return;
    const char* key = nullptr;
    for (const char* k : {"escape", "p", "pad start"})
        if (input->keyDown(k))
            key = k;
    if (!key)
        return;
    if (const HelpCard* card = helpCard_.get(); card && card->isOpen())
        return; // the card closes first; resuming under it would leave the game frozen
    const eng::GameObject* pause = Pause_panel.get();
    const eng::GameObject* hud = Gameplay_panel.get();
    if (pause && pause->activeSelf()) {
        input->takeKey(key);
        Resume_function();
    } else if (hud && hud->activeSelf() && time().timeScale() != 0.0f) {
        input->takeKey(key);
        GamePause_function();
    }
}

void GamePlay::update() {
    pauseKeys();
    auto* platform = engine().service<eng::Platform>();
    if (!platform || platform->departures() == departures_)
        return;
    departures_ = platform->departures();
    // Only a level in play pauses: an open pause or end panel, or anything else that already
    // stopped the clock (a help card), holds the game as it is. The pause is the panel's
    // without its interstitial, which would greet the player's return.
    if (time().timeScale() <= 0.0f || !Gameplay_panel->activeSelf() || Pause_panel->activeSelf() ||
        Fail_panel->activeSelf() || Complete_panel->activeSelf())
        return;
    Gameplay_panel->setActive(false);
    Pause_panel->setActive(true);
    time().setTimeScale(0.0f);
}

void GamePlay::GamePause_function() {
    Gameplay_panel->setActive(false);
    Pause_panel->setActive(true);
    time().setTimeScale(0.0f);
    // Asked for last, when the panel is up and time is stopped, so the pause holds whether or not
    // an ad appears.
    requestAd(engine(), AdRequest::ShowInterstitial);
}

void GamePlay::Resume_function() {
    click();
    time().setTimeScale(1.0f);
    Gameplay_panel->setActive(true);
    Pause_panel->setActive(false);
}

void GamePlay::showEndPanel(eng::Ref<eng::GameObject>& panel) {
    // Started before the panels are touched, so a missing panel cannot keep the closing text and
    // the freeze from coming.
    startSequence(Text_wait(), "Text_wait");
    Gameplay_panel->setActive(false);
    panel->setActive(true);
}

void GamePlay::failBecause(const std::string& why) {
    pendingReason_ = why;
    if (why == kHitByTraffic)
        if (auto* input = engine().service<eng::Input>())
            input->rumble(0.8f, 400);
    GameFail_function();
}

void GamePlay::GameFail_function() {
    // The reason belongs to this one call; a later fail without one must not repeat it.
    const std::string why = std::exchange(pendingReason_, std::string());
    // The figures are decoration; a missing text must not keep the level from ending. A lost
    // level earns nothing, and says so as a number, not as a row of zeros.
    engine().guarded(*this, "GameFail_function", [&] { reward->text = "0"; });
    if (auto* reason = failReason.get())
        reason->text = why;
    engine().guarded(*this, "GameFail_function",
                     [&] { totlecoins->text = std::to_string(store().getInt(keys::Game_coins)); });
    showEndPanel(Fail_panel);
    requestAd(engine(), AdRequest::ShowInterstitial);
}

// Only displays the figures: the reward is not added to Game_coins here, so the total includes it
// only if it was stored before this call.
void GamePlay::GameComplete_function() {
    const int L = level();
    engine().guarded(*this, "GameComplete_function",
                     [&] { reward->text = std::to_string(level_coins[L - 1]); });
    engine().guarded(*this, "GameComplete_function",
                     [&] { totlecoins->text = std::to_string(store().getInt(keys::Game_coins)); });
    showEndPanel(Complete_panel);
    requestAd(engine(), AdRequest::ShowLumen);
}

eng::Sequence GamePlay::Text_wait() {
    // This wait counts game time, so play goes on behind the end panel for a second, and a pause
    // in that second holds it up.
    co_await eng::waitSeconds(1.0f);
    Com_text->setActive(true);
    // Time then stays stopped until RePlay_function(), NextLevel_function() or Mainmenu_function()
    // restores it.
    time().setTimeScale(0.0f);
}

void GamePlay::RePlay_function() {
    click();
    time().setTimeScale(1.0f);
    engine().scenes().reload();
}

void GamePlay::NextLevel_function() {
    click();
    time().setTimeScale(1.0f);
    auto& s = store();
    // Outside free play the next level is not chosen here: the flag is left for the menu scene and
    // the level number stays as it was.
    if (s.getString(keys::Free_Time) != values::Free) {
        s.setString(keys::next_mission, values::True);
        engine().scenes().load("MainMenu");
    } else {
        // Capped at the last level: 5 becomes 6, and 6 stays 6, so the reload plays level 6 again.
        s.setInt(keys::Level_Number, std::min(level() + 1, kLastLevel));
        engine().scenes().reload();
    }
}

void GamePlay::Mainmenu_function() {
    click();
    requestAd(engine(), AdRequest::ShowVireoAd);
    time().setTimeScale(1.0f);
    // Clears the flag that NextLevel_function() sets on its own way to the menu, so the two
    // arrivals can be told apart.
    store().setString(keys::next_mission, values::False);
    engine().scenes().load("MainMenu");
}

void GamePlay::Rate_us(std::string buttonName) {
    click();
    if (buttonName == "yes") {
        // The id is scene data: the store page goes through the same check as every link.
        openLink(engine(), kRatingUrlPrefix + packageId);
        store().setString(keys::rate_us, values::True);
        rate_pop->setActive(false);
    } else if (buttonName == "no") {
        rate_pop->setActive(false);
    }
}

void GamePlay::Control(std::string controlbutton) {
    click();
    Controls::My_cont(engine())->Button(std::move(controlbutton));
}

void GamePlay::Aeroplane_postion() {
    auto* input = engine().service<eng::Input>();
    if (!input) {
        log().warning("Aeroplane_postion: no accelerometer to calibrate against");
        return;
    }
    // Saves the single y reading at the moment of the call, without averaging. With no input
    // service the early return keeps the earlier value.
    store().setFloat(keys::TiltAdjustValue, input->tilt().y);
}

} // namespace game
