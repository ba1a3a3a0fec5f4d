// Objective: types the level's objective into the banner one character every 0.05 s of game
// time, with a click per character, holds it two seconds, then hands over to play: in timed
// play it switches on the timer display that fits the level's vehicle (plane on level 5, the
// road display for cars and the bike levels driven by truck, the bike display otherwise), it
// enables the level's sound and removes the banner. Waits count game time, so a paused game
// pauses the typing too. The objective stays within reach after the banner: the pause panel
// carries the whole text from the start, and a one-line summary (the sentence of the stage
// under way, cut to fit) stays on the heads-up display once the banner has gone.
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
    // Where the objective stays readable: the line shown from the hand-over on (`summary`,
    // with its ObjectiveLine, is switched on then), and the pause panel's text.
    eng::Ref<eng::GameObject> summary;
    eng::Ref<eng::Text> pauseText;

    eng::Ref<eng::AudioSource> audio;
    std::string temp;

    static void describe(eng::Describe<Objective>& d);
    static constexpr float kCharacterPace = 0.05f;
    static constexpr float kHold = 2.0f;
    // About what one line of the summary holds at its size.
    static constexpr std::size_t kSummaryLength = 64;

    void start() override;
    eng::Sequence Object_Text();

    // The timer display for a class and level in timed play, or null for none.
    eng::Ref<eng::GameObject>* timerFor(const std::string& mode, int level);
    // The first sentence of an objective, cut at a word with an ellipsis when it is longer
    // than `length` characters.
    static std::string summaryOf(const std::string& objective, std::size_t length = kSummaryLength);
    // What follows the first sentence, without the space after it; "" for one sentence.
    static std::string afterFirstSentence(const std::string& objective);
};

} // namespace game
