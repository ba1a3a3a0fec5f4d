// GamePlay: the one controller of a gameplay scene. It owns the heads-up panel and the pause,
// fail and complete panels, publishes itself as the live instance through which the timer,
// traffic and the parking missions end the level, and carries the scene's button handlers:
// pause, resume, replay, next level, main menu, the rating prompt, the control scheme and the
// tilt calibration. The visible panel and the time scale are the level's whole state.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class GamePlay : public eng::Behaviour {
  public:
    static inline eng::Ref<GamePlay> instance;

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
    eng::List<int> level_coins;
    // The app's own package identifier; the rating page is the store's page of this id.
    std::string packageId;

    eng::Ref<eng::AudioSource> audio;

    static void describe(eng::Describe<GamePlay>& d);
    static constexpr const char* kRatingUrlPrefix = "market://details?id=";

    void start() override;

    void GamePause_function();
    void Resume_function();
    void GameFail_function();
    void GameComplete_function();
    void RePlay_function();
    void NextLevel_function();
    void Mainmenu_function();
    void Rate_us(std::string buttonName);
    void Control(std::string controlbutton);
    void Aeroplane_postion();

    eng::Sequence Text_wait();

  private:
    void click();
    void adoptSceneObject(eng::Ref<eng::GameObject>& field);
    void showEndPanel(eng::Ref<eng::GameObject>& panel);
    int level() const;
};

} // namespace game
