// GamePlay: the one controller of a gameplay scene. It owns the heads-up panel and the pause,
// fail and complete panels, publishes itself as the live instance through which the timer,
// traffic and the parking missions end the level, and carries the scene's button handlers:
// pause, resume, replay, next level, main menu, the rating prompt, the control scheme and the
// tilt calibration. The visible panel and the time scale are the level's whole state. A
// player who leaves the window during play comes back to the pause panel, not a moving car.
// Escape, P and a pad's Start pause the level and resume it (Escape on the pause panel is
// its Resume button, as the interface's back key); while the game stands still the keyboard
// and the pad move through the panel's buttons, and while it runs they drive.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/common/LiveInstance.h"

#include <string>

namespace game {

class HelpCard;

class GamePlay : public eng::Behaviour {
  public:
    static eng::Ref<GamePlay>& instance(eng::Engine& engine) {
        return liveInstance<GamePlay>(engine);
    }

    eng::Ref<eng::GameObject> Gameplay_panel;
    eng::Ref<eng::GameObject> Com_text;
    eng::Ref<eng::GameObject> Pause_panel;
    eng::Ref<eng::GameObject> Fail_panel;
    eng::Ref<eng::GameObject> Nextbutton;
    eng::Ref<eng::GameObject> Complete_panel;
    eng::Ref<eng::GameObject> rate_pop;
    eng::Ref<eng::GameObject> main_camera;
    eng::Ref<eng::GameObject> truck_postion;
    eng::Ref<eng::Text> totlecoins;
    eng::Ref<eng::Text> reward;
    // Says on the fail panel why the level was lost.
    eng::Ref<eng::Text> failReason;
    eng::List<int> level_coins;
    // The app's own package identifier; the rating page is the store's page of this id.
    std::string packageId;

    eng::Ref<eng::AudioSource> audio;

    static void describe(eng::Describe<GamePlay>& d);
    static constexpr const char* kRatingUrlPrefix = "market://details?id=";
    // The ways a level can be lost, as the fail panel words them.
    static constexpr const char* kTimeUp = "Time's up";
    static constexpr const char* kHitByTraffic = "Hit by traffic";

    void start() override;
    void update() override;

    void GamePause_function();
    void Resume_function();
    void GameFail_function();
    // Fails the level and tells the player why; GameFail_function alone gives no reason.
    void failBecause(const std::string& why);
    void GameComplete_function();
    void RePlay_function();
    void NextLevel_function();
    void Mainmenu_function();
    void Rate_us(std::string buttonName);
    void Control(std::string controlbutton);
    void Aeroplane_postion();

    eng::Sequence Text_wait();

  private:
    std::string pendingReason_;
    eng::Ref<HelpCard> helpCard_; // the level's help card, which pausing must not cover
    void pauseKeys();

    void click();
    void adoptSceneObject(eng::Ref<eng::GameObject>& field);
    void showEndPanel(eng::Ref<eng::GameObject>& panel);
    int level() const;
    // The platform's departures seen so far: one more means the player left the window.
    unsigned long long departures_ = 0;
};

} // namespace game
