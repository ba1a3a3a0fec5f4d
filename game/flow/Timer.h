// Timer: the countdown of a timed level. Every frame it takes the frame's game time off the
// seconds, turns a minute into 59 seconds when the whole seconds run out (so each minute after
// the first lasts 58 seconds), writes "0<minutes> : <seconds>" and fails the level through
// the live GamePlay when no minute is left and the whole seconds reach zero. The second text
// shows the game time spent on the level, as "mm : ss". In free play it does nothing; it
// reports the time-out only once and then holds its display at 00 : 00.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

#include <string>

namespace game {

class Timer : public eng::Behaviour {
  public:
    eng::List<int> LevelTime;        // whole minutes left per level, counted down in place
    float sec = 0.0f;                // seconds left within the current minute
    float sec2 = 0.0f;               // the up-counting seconds of the second text
    eng::Ref<eng::GameObject> time;  // carries the countdown text
    eng::Ref<eng::GameObject> time2; // carries the time-spent text
    int spndTime = 0;

    static void describe(eng::Describe<Timer>& d);

    void update() override;

    bool timedOut() const { return timedOut_; }
    // The whole seconds of a float: truncated toward zero (-1.2 gives -1, -0.5 gives 0).
    static int wholeSeconds(float seconds) { return static_cast<int>(seconds); }
    // "0" + minutes + separator + whole seconds, the separator " : 0" below ten seconds.
    static std::string countdownText(int minutes, float seconds);
    // Two-digit minutes and seconds of a span of game time.
    static std::string spentText(float seconds);

  private:
    void writeText(eng::Ref<eng::GameObject>& holder, const std::string& text);
    bool timedOut_ = false;
    float spent_ = 0.0f;
    bool reported_ = false;
    int reportedLevel_ = 0;
};

} // namespace game
