// Objective: types the level's objective into the banner one character every 0.05 s of game
// time, with a click per character, holds it two seconds, then hands over to play: in timed
// play it switches on the timer display that fits the level's vehicle (plane on level 5, the
// road display for cars and the bike levels driven by truck, the bike display otherwise), it
// enables the level's sound and removes the banner. Waits count game time, so a paused game
// pauses the typing too.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class Objective : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> Bike_Timer;
    eng::Ref<eng::GameObject> Car_Timer;
    eng::Ref<eng::GameObject> Plane_Timer;
    eng::Ref<eng::GameObject> game_sound;
    eng::Ref<eng::Text> Objective_text;
    eng::List<std::string> Car_object_1;
    eng::List<std::string> Bike_object_1;

    eng::Ref<eng::AudioSource> audio;
    std::string temp;

    static void describe(eng::Describe<Objective>& d);
    static constexpr float kCharacterPace = 0.05f;
    static constexpr float kHold = 2.0f;

    void start() override;
    eng::Sequence Object_Text();

    // The timer display for a class and level in timed play, or null for none.
    eng::Ref<eng::GameObject>* timerFor(const std::string& mode, int level);
};

} // namespace game
