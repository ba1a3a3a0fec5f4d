/*
 * Turns script text into a checked list of actions and then plays that list against the engine,
 * frame by frame. Loading a file ends in the same parse as text from memory, where a LineParser
 * handles one line and yields either an action or a reason. Playing is a small state machine:
 * advance looks at the action at next_, run carries it out, and the returned Step says whether to
 * move on, hold until the next frame or end. The start time, the followed target and the two
 * release flags carry an action that outlasts one call from frame to frame.
 */
#include "tools/InputScript.h"

#include "engine/core/Engine.h"
#include "engine/core/FloatText.h"
#include "engine/input/VirtualPad.h"
#include "tools/StateDump.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tools {

// --- parsing ---------------------------------------------------------------------------

namespace {

// Far above any script written by hand or by a test; a file past it is no script.
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

using Kind = ScriptAction::Kind;

// A word of the line plus its offset in the body, which span needs to cut out several words with
// their original spacing. The text is a view, so the body must outlive the token.
struct Token {
    std::string_view text;
    std::size_t begin;
};

// '\r' counts as blank, so a file with CRLF line ends parses like one with LF. '\n' is absent
// because parse has already split the text on it.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A '#' at the start or after a blank begins a comment; inside a word it is part of the word.
std::string_view stripComment(std::string_view line) {
    // "click Play # go" is cut after the blank, while "click Button#2" stays whole, so an object
    // name may hold a '#'.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1])))
            return line.substr(0, i);
    return line;
}

std::vector<Token> tokenize(std::string_view body) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && isBlank(body[i]))
            ++i;
        std::size_t start = i;
        while (i < body.size() && !isBlank(body[i]))
            ++i;
        // Blanks at the end of the body leave i equal to start, and no empty token is stored for
        // them.
        if (i > start)
            out.push_back({body.substr(start, i - start), start});
    }
    return out;
}

// Accepts a token only when the number uses all of it: "1.5" passes, "1.5s" does not. Infinity and
// NaN are refused too, since a wait compared against them would never end. OUT is meaningful only
// when this returns true.
bool number(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = eng::floatFromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Parses a single line and is then spent, because a successful parse moves action_ out. The body
// must not be blank, as the first token is read without a check. It keeps views into the caller's
// text, so the parser must not outlive it; the action itself holds copies.
class LineParser {
  public:
    LineParser(std::string_view body, int line) : body_(body), tokens_(tokenize(body)) {
        action_.line = line;
        action_.text = std::string(body);
    }

    bool parse(ScriptAction& out, std::string& why) {
        const std::string_view verb = tokens_[0].text;
        bool ok = false;
        if (verb == "wait")
            ok = wait();
        else if (verb == "wait-until")
            ok = waitUntil();
        else if (verb == "click")
            ok = path(Kind::Click, 1, tokens_.size(), "click takes an object path");
        else if (verb == "click-bound")
            ok = clickBound();
        else if (verb == "key")
            ok = key();
        else if (verb == "tilt")
            ok = tilt();
        else if (verb == "pad")
            ok = pad();
        else if (verb == "slider")
            ok = slider();
        else if (verb == "autopilot")
            ok = autopilot();
        else if (verb == "screenshot")
            ok = file(Kind::Screenshot, "screenshot takes a file name");
        else if (verb == "dump-state")
            ok = file(Kind::DumpState, "dump-state takes a file name");
        else if (verb == "quit")
            ok = quit();
        else
            why_ = "unknown action '" + std::string(verb) + "'";
        // OUT is left untouched on failure, so a half-filled action never reaches the caller.
        if (!ok) {
            why = why_;
            return false;
        }
        out = std::move(action_);
        return true;
    }

  private:
    // Returns false so that a check can record its reason and give up in one return statement.
    bool fail(std::string why) {
        why_ = std::move(why);
        return false;
    }
    // The text from token FIRST up to (not including) token LAST, as written.
    std::string span(std::size_t first, std::size_t last) const {
        if (first >= last)
            return {};
        // Cutting from the first token's offset to the last one's end keeps inner blanks. In "key
        // Left  Shift down" the tokens begin at 0, 4, 10 and 16, so span(1, 3) takes 10 + 5 - 4 =
        // 11 characters: "Left  Shift" with both blanks.
        const Token& end = tokens_[last - 1];
        return std::string(
            body_.substr(tokens_[first].begin, end.begin + end.text.size() - tokens_[first].begin));
    }

    bool wait() {
        if (tokens_.size() != 2)
            return fail("wait takes one number of seconds");
        // Zero is allowed and makes a wait that is over in the call that starts it.
        if (!number(tokens_[1].text, action_.seconds) || action_.seconds < 0)
            return fail("wait: '" + std::string(tokens_[1].text) + "' is not a number of seconds");
        action_.kind = Kind::Wait;
        return true;
    }

    bool waitUntil() {
        if (tokens_.size() < 2)
            return fail("wait-until takes 'scene NAME', 'active PATH' or 'inactive PATH'");
        const std::string_view what = tokens_[1].text;
        Kind kind;
        if (what == "scene")
            kind = Kind::WaitScene;
        else if (what == "active")
            kind = Kind::WaitActive;
        else if (what == "inactive")
            kind = Kind::WaitInactive;
        else
            return fail("wait-until: expected scene, active or inactive, not '" +
                        std::string(what) + "'");
        // LAST marks the end of the name or path and moves back by two when a timeout clause is
        // found.
        std::size_t last = tokens_.size();
        action_.seconds = InputScript::kDefaultTimeout;
        // The clause is looked for at the end because a path may contain blanks. "active A B
        // timeout 5" has six tokens with the verb, so last becomes 4 and the path is "A B". With
        // "active timeout 5" the clause leaves last at 2, and path reports the missing object
        // path.
        if (last >= 4 && tokens_[last - 2].text == "timeout") {
            if (!number(tokens_[last - 1].text, action_.seconds) || action_.seconds < 0)
                return fail("wait-until: timeout '" + std::string(tokens_[last - 1].text) +
                            "' is not a number of seconds");
            last -= 2;
        }
        const char* missing = kind == Kind::WaitScene ? "wait-until scene takes a scene name"
                                                      : "wait-until takes an object path";
        // A scene name is a single word, unlike an object path, so exactly three tokens must
        // remain once the timeout is gone.
        if (kind == Kind::WaitScene && last != 3)
            return fail(last < 3 ? missing : "wait-until scene takes one scene name");
        return path(kind, 2, last, missing);
    }

    // Shared ending for the actions whose operand is free text, including file names. An empty
    // token range means the operand was left out, and MISSING is then the reason given.
    bool path(Kind kind, std::size_t first, std::size_t last, const char* missing) {
        if (first >= last)
            return fail(missing);
        action_.kind = kind;
        action_.target = span(first, last);
        return true;
    }

    bool clickBound() {
        if (tokens_.size() < 2)
            return fail("click-bound takes an operation name");
        action_.kind = Kind::ClickBound;
        action_.target = std::string(tokens_[1].text);
        // The operation is one word and everything after it is the argument, blanks included. With
        // no further tokens the argument is empty.
        action_.argument = span(2, tokens_.size());
        return true;
    }

    bool key() {
        if (tokens_.size() < 3)
            return fail("key takes a key name and down or up");
        // The state is the last word and the name is all that lies between, which lets "key Left
        // Shift down" work without quotes.
        const std::string_view state = tokens_.back().text;
        if (state != "down" && state != "up")
            return fail("key: expected down or up, not '" + std::string(state) + "'");
        action_.kind = Kind::Key;
        action_.target = span(1, tokens_.size() - 1);
        action_.on = state == "down";
        // Key names are the desktop's own ("W", "Left", "Space", "Left Shift").
        if (SDL_GetKeyFromName(action_.target.c_str()) == SDLK_UNKNOWN)
            return fail("key: unknown key '" + action_.target + "'");
        return true;
    }

    bool tilt() {
        if (tokens_.size() != 4)
            return fail("tilt takes three numbers: X Y Z");
        for (int i = 0; i < 3; ++i) {
            double v = 0;
            // Each number goes through a local double because the vector holds floats while number
            // fills a double.
            if (!number(tokens_[1 + i].text, v))
                return fail("tilt: '" + std::string(tokens_[1 + i].text) + "' is not a number");
            action_.vector[i] = static_cast<float>(v);
        }
        action_.kind = Kind::Tilt;
        return true;
    }

    bool pad() {
        // The plug forms are recognised by their token count as well as their word, before the
        // three-token check that would refuse them.
        if (tokens_.size() == 2 && (tokens_[1].text == "plug-in" || tokens_[1].text == "unplug")) {
            action_.kind = Kind::PadPlug;
            action_.on = tokens_[1].text == "plug-in";
            return true;
        }
        if (tokens_.size() != 3)
            return fail(
                "pad takes plug-in, unplug, a button and down or up, or an axis and a value");
        action_.target = std::string(tokens_[1].text);
        const std::string_view arg = tokens_[2].text;
        // The name decides how the third word is read: a button needs down or up, an axis needs a
        // number. Asking about buttons first means a name that was both would be taken as a
        // button.
        if (eng::VirtualPad::isButton(action_.target)) {
            if (arg != "down" && arg != "up")
                return fail("pad: expected down or up, not '" + std::string(arg) + "'");
            action_.kind = Kind::PadButton;
            action_.on = arg == "down";
            return true;
        }
        if (!eng::VirtualPad::isAxis(action_.target))
            return fail("pad: unknown button or axis '" + action_.target + "'");
        double v = 0;
        // The limits are included, so -1 and 1 themselves are accepted and 1.01 is refused while
        // parsing, before the script has touched the game.
        if (!number(arg, v) || v < -1.0 || v > 1.0)
            return fail("pad: '" + std::string(arg) + "' is not a number from -1 to 1");
        action_.kind = Kind::PadAxis;
        action_.value = static_cast<float>(v);
        return true;
    }

    bool slider() {
        if (tokens_.size() < 3)
            return fail("slider takes an object path and a value");
        double v = 0;
        if (!number(tokens_.back().text, v))
            return fail("slider: '" + std::string(tokens_.back().text) + "' is not a number");
        action_.value = static_cast<float>(v);
        // The value is the last token, so the path ends just before it and may contain blanks. The
        // slider's own range is not checked here.
        return path(Kind::Slider, 1, tokens_.size() - 1, "slider takes an object path");
    }

    bool autopilot() {
        static const char* const kModes[] = {"on", "off", "human", "human-touch"};
        if (tokens_.size() != 2 ||
            std::find(std::begin(kModes), std::end(kModes), tokens_[1].text) == std::end(kModes))
            return fail("autopilot takes on, off, human or human-touch");
        action_.kind = Kind::Autopilot;
        // Every mode but "off" switches the bot on. The mode word is kept as well, because run
        // passes it to the host as the choice of hands.
        action_.on = tokens_[1].text != "off";
        action_.argument = std::string(tokens_[1].text);
        return true;
    }

    bool file(Kind kind, const char* missing) { return path(kind, 1, tokens_.size(), missing); }

    bool quit() {
        if (tokens_.size() != 1)
            return fail("quit takes nothing");
        action_.kind = Kind::Quit;
        return true;
    }

    std::string_view body_;
    std::vector<Token> tokens_;
    ScriptAction action_;
    std::string why_;
};

} // namespace

std::optional<InputScript> InputScript::parse(std::string_view text,
                                              std::vector<ScriptProblem>& problems) {
    InputScript script;
    // The caller's list may already hold problems, from another script for instance. Comparing
    // with the earlier size judges this text by its own problems only.
    const std::size_t before = problems.size();
    int lineNumber = 0;
    std::size_t pos = 0;
    // The <= lets a last line without a newline be read, and pos then passes the size and ends the
    // loop. For "a\nb" pos goes 0, 2, 4. Empty text gives one blank line and so a valid script
    // with no actions.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        // The comment goes first, so that trim also removes the blanks that stood before it. Blank
        // and comment lines are skipped only after being counted, which keeps reported numbers
        // equal to those in an editor.
        const std::string_view body = trim(stripComment(text.substr(pos, end - pos)));
        ++lineNumber;
        pos = end + 1;
        if (body.empty())
            continue;
        ScriptAction action;
        std::string why;
        if (LineParser(body, lineNumber).parse(action, why))
            script.actions_.push_back(std::move(action));
        else
            problems.push_back({lineNumber, why});
    }
    if (problems.size() != before)
        return std::nullopt;
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& file,
                                             std::vector<ScriptProblem>& problems) {
    // A device or a FIFO would block or never end (/dev/zero); a script is a small file.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // When status itself fails, no verdict is given here, and opening the file below reports the
    // reason.
    if (!ec && !std::filesystem::is_regular_file(status)) {
        problems.push_back({0, "cannot read " + file + ": not a regular file"});
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back({0, "cannot read " + file + ": " + std::strerror(errno)});
        return std::nullopt;
    }
    // One byte more than the limit is requested, so a file of exactly the limit is accepted and a
    // longer one shows itself without being read to its end. A short read sets the stream's fail
    // bit, which is why gcount gives the length.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        problems.push_back({0, "cannot read " + file + ": larger than " +
                                   std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB"});
        return std::nullopt;
    }
    return parse(text, problems);
}

// --- running ---------------------------------------------------------------------------

InputScript::Status InputScript::advance(eng::Engine& engine, ScriptHost& host) {
    if (status_ != Status::Running)
        return status_;
    // The only place that sets Failed, so each failure message carries the line number and the
    // line's text.
    auto fail = [this](const ScriptAction& a, const std::string& why) {
        failure_ = "line " + std::to_string(a.line) + " (" + a.text + "): " + why;
        status_ = Status::Failed;
        return status_;
    };
    // A click spans three calls: the first presses, this branch releases in the second, and the
    // third steps past the action. next_ still names the click here, so a refused release is
    // reported against its line.
    if (releasePending_) {
        releasePending_ = false;
        std::string why;
        if (!host.pointerUp(releaseAt_, why))
            return fail(actions_[next_], why);
        // The button acts on the release while the coming frame runs; what follows the click
        // waits for that frame, or it would look for a panel the click has not opened yet.
        releaseDelivered_ = true;
        return status_;
    }
    // This runs in the call after the release and falls through to the loop, so the next action
    // can start without losing another frame.
    if (releaseDelivered_) {
        releaseDelivered_ = false;
        ++next_;
        actionStarted_ = false;
    }
    while (next_ < actions_.size()) {
        const ScriptAction& a = actions_[next_];
        // Done once for each action, not once for each frame. A held action keeps its start time
        // and its looked-up target, and restarting either would keep a wait from ever ending.
        if (!actionStarted_) {
            actionStarted_ = true;
            actionStart_ = engine.time().unscaledTime();
            target_ = ScriptTarget(a.target);
        }
        std::string why;
        switch (run(a, engine, host, why)) {
        case Step::Done:
            // Clearing actionStarted_ makes the following action take its own start time, even
            // when it begins in this same call.
            ++next_;
            actionStarted_ = false;
            break;
        case Step::Hold:
            return status_;
        case Step::Fail:
            return fail(a, why);
        case Step::Quit:
            ++next_;
            status_ = Status::Quit;
            return status_;
        }
    }
    status_ = Status::Finished;
    return status_;
}

// Carries out one action for this frame. It may be called again for the same action while that
// holds, so only the waiting kinds and clicks return Hold. WHY is filled by whichever helper
// refuses.
InputScript::Step InputScript::run(const ScriptAction& a, eng::Engine& engine, ScriptHost& host,
                                   std::string& why) {
    auto done = [](bool ok) { return ok ? Step::Done : Step::Fail; };
    switch (a.kind) {
    case Kind::Wait:
        // A hair of slack: sixty 1/60 s frames must make one second despite rounding.
        return engine.time().unscaledTime() - actionStart_ + 1e-6 >= a.seconds ? Step::Done
                                                                               : Step::Hold;
    case Kind::WaitScene:
    case Kind::WaitActive:
    case Kind::WaitInactive:
        return waitUntil(a, engine, why);
    case Kind::Click: {
        eng::GameObject* object = target(a, engine, why);
        return object ? click(a, object, host, why) : Step::Fail;
    }
    case Kind::ClickBound: {
        std::vector<eng::GameObject*> buttons;
        // A false return means the host could not answer, and WHY is its own. An empty list is a
        // proper answer and gets its message below.
        if (!host.buttonsBoundTo(engine, a.target, a.argument, buttons, why))
            return Step::Fail;
        const std::string binding =
            a.target + (a.argument.empty() ? std::string() : " '" + a.argument + "'");
        // Exactly one button is required, since pressing the first of several would depend on the
        // order in which the host lists them.
        if (buttons.size() == 1)
            return click(a, buttons.front(), host, why);
        if (buttons.empty()) {
            why = "no active button is bound to " + binding;
        } else {
            why = std::to_string(buttons.size()) + " active buttons are bound to " + binding + " (";
            // At most four paths are named. Six buttons give "6 active buttons", four paths and
            // then ", ...".
            for (std::size_t i = 0; i < buttons.size() && i < 4; ++i)
                why += (i ? ", " : "") + buttons[i]->path();
            why += buttons.size() > 4 ? ", ...)" : ")";
        }
        return Step::Fail;
    }
    case Kind::Key:
        return done(host.key(a.target, a.on, why));
    case Kind::Tilt:
        return done(host.tilt(a.vector, why));
    case Kind::PadPlug:
        return done(host.padPlug(a.on, why));
    case Kind::PadButton:
        return done(host.padButton(a.target, a.on, why));
    case Kind::PadAxis:
        return done(host.padAxis(a.target, a.value, why));
    case Kind::Slider: {
        eng::GameObject* object = target(a, engine, why);
        // A missing object stops the && before the host is called, which keeps the reason set by
        // target.
        return done(object && host.slider(*object, a.value, why));
    }
    case Kind::Autopilot:
        // Switching on names the hands; "on" is the bot's own.
        return done((!a.on || host.autopilotHands(a.argument, why)) && host.autopilot(a.on, why));
    case Kind::Screenshot:
        return done(host.screenshot(a.target, why));
    case Kind::DumpState:
        return done(writeStateDump(engine, a.target, "", why));
    case Kind::Quit:
        return Step::Quit;
    }
    return Step::Fail;
}

InputScript::Step InputScript::waitUntil(const ScriptAction& a, eng::Engine& engine,
                                         std::string& why) {
    const eng::SceneManager& scenes = engine.scenes();
    eng::GameObject* object = nullptr;
    if (a.kind == Kind::WaitScene) {
        // The name alone is not enough: a load may still be pending while the old scene has that
        // name. After a failed load the condition stays false as well, and the wait runs into its
        // timeout.
        if (scenes.activeName() == a.target && !scenes.hasPending() && !scenes.lastLoadFailed())
            return Step::Done;
    } else {
        object = target_.resolve(engine);
        // The object must be found for either state, so a missing one does not count as inactive.
        // It may appear later, as each held frame resolves again.
        if (object && object->activeInHierarchy() == (a.kind == Kind::WaitActive))
            return Step::Done;
    }
    // The condition was tested first, so a state reached on the very frame of the deadline still
    // succeeds, and "timeout 0" makes a single test.
    if (engine.time().unscaledTime() - actionStart_ + 1e-6 < a.seconds)
        return Step::Hold;
    // What the game looks like is worked out once, at the timeout, not on every frame waited.
    std::string state;
    if (a.kind == Kind::WaitScene)
        state = "the scene is '" + scenes.activeName() + "'";
    else if (object)
        state = object->path() +
                (a.kind == Kind::WaitActive ? " is still inactive" : " is still active");
    else
        state = target_.problem(engine);
    std::ostringstream s;
    s << "timed out after " << a.seconds << " s; " << state;
    why = s.str();
    return Step::Fail;
}

// The action is not read because target_ was built from its path when the action started.
eng::GameObject* InputScript::target(const ScriptAction&, eng::Engine& engine, std::string& why) {
    eng::GameObject* object = target_.resolve(engine);
    if (!object)
        why = target_.problem(engine);
    return object;
}

InputScript::Step InputScript::click(const ScriptAction&, eng::GameObject* target, ScriptHost& host,
                                     std::string& why) {
    // A lone match is returned by resolve even when inactive, so the check has to be made here.
    if (!target->activeInHierarchy()) {
        why = target->path() + " is not active";
        return Step::Fail;
    }
    glm::vec2 at{0.0f};
    if (!host.screenCentre(*target, at, why) || !host.pointerDown(at, why))
        return Step::Fail;
    // The release comes with the next frame, so the press is seen as a press.
    releasePending_ = true;
    // The release reuses the stored point instead of asking for the object again, which may have
    // moved or died by then. Both fields are set only after the press was accepted, so no release
    // follows a refused press.
    releaseAt_ = at;
    return Step::Hold;
}

} // namespace tools
