// Script: an input script built line by line, the way a test walks a player through the game.
// Taps go through click-bound (the button bound to an operation and argument), each followed
// by a short breath so that the panel it opens is up before the next tap. Files the script
// writes are named relative to the run's folder.
#pragma once

#include <string>

namespace e2e {

struct Vehicle;

class Script {
  public:
    Script& line(const std::string& text);
    Script& wait(double seconds);
    Script& click(const std::string& op, const std::string& arg = {});
    Script& waitScene(const std::string& name, double timeout);
    Script& waitActive(const std::string& path, double timeout);
    Script& waitInactive(const std::string& path, double timeout);
    Script& dump(const std::string& name); // dump-state NAME.json
    Script& key(const std::string& name, bool down);
    Script& autopilot(bool on);
    // The lines of a script file of tests/e2e/scripts.
    Script& include(const std::string& scriptName);
    Script& quit();

    // The menu from its first frame: the splash, then the main screen, the class and the
    // showroom; BUY unlocks the vehicle there first (it must be the second of its class).
    // Ends on the mode screen.
    Script& toModes(const Vehicle& v, bool buy = false);
    // Timed play of LEVEL from the mode screen: its button on the level screen, then play.
    Script& timedLevel(int level);
    // Free play from the mode screen (it starts at level 1).
    Script& freePlay();

    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

} // namespace e2e
