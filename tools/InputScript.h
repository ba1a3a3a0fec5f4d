// InputScript: a list of timed actions that drives the game the way a player would, one
// action a line (`#` starts a comment):
//   wait S | wait-until scene NAME [timeout S] | wait-until active|inactive PATH [timeout S]
//   click PATH | click-bound OPERATION [ARG] | key NAME down|up | tilt X Y Z
//   pad plug-in|unplug | pad BUTTON down|up | pad AXIS VALUE
//   slider PATH VALUE | autopilot on|off|human|human-touch | screenshot FILE
//   dump-state FILE | quit
//
// Promises:
// - The whole text is checked before anything runs; every bad line is reported with its
//   number and the reason.
// - advance() is called once per frame, before the frame. Actions that take no time run one
//   after another in the same call; waits hold the script, counted in unscaled time so that
//   a script can wait through a frozen (time scale 0) panel. A click presses in one frame and
//   releases in the next; the action after it runs once the frame that took the release has
//   run, so it sees what the click did (a panel the click opened is up).
// - A wait-until that times out (default 30 s), a target that is missing or ambiguous, or an
//   action the host refuses ends the script as Failed with a message naming the line.
// - A PATH is an object's path from the scene root or any tail of it ("LevelLock_4") that
//   names one object, or one active object among inactive ones (see ScriptTarget). A waiting
//   action looks its target up once and follows it, so waiting costs next to nothing a frame.
#pragma once

#include "tools/ScriptHost.h"
#include "tools/ScriptTarget.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace tools {

struct ScriptAction {
    enum class Kind {
        Wait,
        WaitScene,
        WaitActive,
        WaitInactive,
        Click,
        ClickBound,
        Key,
        Tilt,
        PadPlug,
        PadButton,
        PadAxis,
        Slider,
        Autopilot,
        Screenshot,
        DumpState,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    std::string target;   // scene name, object path, operation, key name or file
    std::string argument; // click-bound's argument text
    std::string text;     // the line as written, for messages
    double seconds = 0.0; // wait's length or wait-until's timeout
    bool on = false;      // key down, autopilot on (argument: whose hands)
    glm::vec3 vector{0.0f};
    float value = 0.0f;
};

struct ScriptProblem {
    int line = 0;
    std::string reason;
};

class InputScript {
  public:
    static constexpr double kDefaultTimeout = 30.0;

    enum class Status { Running, Finished, Quit, Failed };

    // Every problem of the text goes to PROBLEMS; a script comes back only when there are none.
    static std::optional<InputScript> parse(std::string_view text,
                                            std::vector<ScriptProblem>& problems);
    // Reads and parses a file; a file that cannot be read is one problem on line 0.
    static std::optional<InputScript> load(const std::string& file,
                                           std::vector<ScriptProblem>& problems);

    const std::vector<ScriptAction>& actions() const { return actions_; }

    // Runs what is due this frame. Once the script has finished, quit or failed, further calls
    // return that status and do nothing.
    Status advance(eng::Engine& engine, ScriptHost& host);
    Status status() const { return status_; }
    // "line 4: wait-until scene Game_Play: ..." when the script failed.
    const std::string& failure() const { return failure_; }

  private:
    enum class Step { Done, Hold, Fail, Quit };
    Step run(const ScriptAction& a, eng::Engine& engine, ScriptHost& host, std::string& why);
    Step waitUntil(const ScriptAction& a, eng::Engine& engine, std::string& why);
    Step click(const ScriptAction& a, eng::GameObject* target, ScriptHost& host, std::string& why);
    // The current action's object, followed from frame to frame while the action lasts.
    eng::GameObject* target(const ScriptAction& a, eng::Engine& engine, std::string& why);

    std::vector<ScriptAction> actions_;
    std::size_t next_ = 0;
    bool actionStarted_ = false;
    double actionStart_ = 0.0;
    ScriptTarget target_;
    bool releasePending_ = false;
    // The release went in before the last frame: the click is over once that frame has run.
    bool releaseDelivered_ = false;
    glm::vec2 releaseAt_{0.0f};
    Status status_ = Status::Running;
    std::string failure_;
};

} // namespace tools
