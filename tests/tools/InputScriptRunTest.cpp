/*
 * Runs parsed scripts against a real engine and a fake host, and checks what they do and on which
 * frame. The fixture calls advance before each engine frame; the script either acts through the
 * host, which logs the call with the frame number, or waits on the engine's time, scene or
 * objects. A script ends as Finished, Quit or Failed, and a failure text names the line, its
 * source and the cause. Other tests look at target lookup alone, through findScriptTarget and
 * ScriptTarget.
 */
#include "tools/InputScript.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

using tools::InputScript;
using Status = InputScript::Status;

namespace {

// Sixty frames make one second, so script times turn into frame counts: 0.5 s is 30 frames.
constexpr float kFrame = 1.0f / 60.0f;

// Records what the script asked of the game, frame by frame.
struct FakeHost : tools::ScriptHost {
    std::vector<std::string> calls;
    // Points at the fixture's counter and must be set before the first record call, which
    // dereferences it. Run's constructor does so.
    long long* frame = nullptr;
    // What buttonsBoundTo hands back, whatever operation is asked for; a test fills it to choose
    // none, one or several matches.
    std::vector<eng::GameObject*> buttons;
    bool refuseKeys = false;

    // The frame number goes in front, so one comparison of the list checks both order and timing,
    // as in '1:up 4,7'.
    void record(const std::string& s) { calls.push_back(std::to_string(*frame) + ":" + s); }
    bool screenCentre(eng::GameObject& o, glm::vec2& at, std::string&) override {
        // The length of the name serves as x, which lets a recorded press tell which object was
        // hit: 'Play' gives 4,7 and 'Car' gives 3,7. The lookup itself is not recorded.
        at = {static_cast<float>(o.name().size()), 7.0f};
        return true;
    }
    bool pointerDown(glm::vec2 at, std::string&) override {
        record("down " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        return true;
    }
    bool pointerUp(glm::vec2 at, std::string&) override {
        record("up " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        return true;
    }
    bool key(const std::string& name, bool down, std::string& why) override {
        // A refusal fills in the reason and records nothing, so calls holds only what was carried
        // out.
        if (refuseKeys) {
            why = "no keyboard here";
            return false;
        }
        record("key " + name + (down ? " down" : " up"));
        return true;
    }
    bool buttonsBoundTo(eng::Engine&, const std::string& op, const std::string& arg,
                        std::vector<eng::GameObject*>& out, std::string&) override {
        record("bound " + op + "/" + arg);
        out = buttons;
        return true;
    }
};

// Gives each test a fresh engine, host and frame counter, with helpers to build a script and to
// play it.
struct Run : testing::Test {
    eng::Engine engine;
    FakeHost host;
    long long frame = 0;

    Run() {
        // Keeps the engine's log off the test output.
        engine.log().setPrinting(false);
        host.frame = &frame;
    }

    InputScript script(const std::string& text) {
        std::vector<tools::ScriptProblem> problems;
        auto s = InputScript::parse(text, problems);
        // EXPECT rather than ASSERT, because ASSERT returns void and cannot be used in a function
        // with a result. A text that does not parse therefore fails the test but still yields an
        // empty script to go on with.
        EXPECT_TRUE(s) << (problems.empty() ? "" : problems[0].reason);
        return s ? std::move(*s) : InputScript();
    }
    // Advances the script before each frame, as the application does, until it stops
    // running or MAX frames have passed; returns the frames run.
    int play(InputScript& s, int max = 10000) {
        int n = 0;
        // advance comes before the limit is tested, so play(s, 5) runs five frames but advances
        // six times, and the last frame's effect is still seen by the script.
        while (s.advance(engine, host) == Status::Running && n < max) {
            engine.frame(kFrame);
            // Updated after the frame, so calls made by the first advance are recorded under 0.
            frame = engine.time().frameCount();
            ++n;
        }
        return n;
    }
};

TEST_F(Run, WaitsCountUnscaledTimeSoAFrozenGameStillMovesOn) {
    // With a scale of zero game time stands still, and a wait measured by it would not end.
    engine.time().setTimeScale(0.0f);
    InputScript s = script("wait 1\nwait 0.5\n");
    // 1 s and 0.5 s add up to 90 frames: the second wait starts where the first ended, with no
    // frame lost between them.
    EXPECT_EQ(play(s), 90);
    // Running off the end gives Finished; Quit is kept for an explicit quit action.
    EXPECT_EQ(s.status(), Status::Finished);
    EXPECT_DOUBLE_EQ(engine.time().time(), 0.0);
}

TEST_F(Run, WaitUntilSceneHoldsUntilTheSceneIsUp) {
    engine.scenes().setLoader([](eng::Engine& e, const std::string& name) {
        e.createObject(name + "Root");
        return true;
    });
    InputScript s = script("wait-until scene Level timeout 5\nquit\n");
    EXPECT_EQ(s.advance(engine, host), Status::Running);
    for (int i = 0; i < 10; ++i)
        engine.frame(kFrame);
    EXPECT_EQ(s.advance(engine, host), Status::Running);
    // The load is only pending at first; the frame that follows brings the scene up.
    engine.scenes().load("Level");
    engine.frame(kFrame);
    // One advance passes the fulfilled wait and goes straight on to quit, without a frame between.
    EXPECT_EQ(s.advance(engine, host), Status::Quit);
}

TEST_F(Run, AWaitUntilThatTimesOutFailsNamingTheLineAndTheState) {
    engine.scenes().setLoader([](eng::Engine&, const std::string&) { return true; });
    engine.scenes().load("MainMenu");
    // Brings the scene up without running a frame, so the timeout starts from frame 0.
    engine.applyPendingScene();
    InputScript s = script("# first\nwait-until scene Game_Play timeout 1\nquit\n");
    EXPECT_EQ(play(s), 60) << "a one-second timeout is sixty frames";
    EXPECT_EQ(s.status(), Status::Failed);
    EXPECT_EQ(s.failure(), "line 2 (wait-until scene Game_Play timeout 1): timed out after 1 s; "
                           "the scene is 'MainMenu'");
    EXPECT_EQ(s.advance(engine, host), Status::Failed) << "a failed script stays failed";
}

TEST_F(Run, WaitUntilActiveFindsTheObjectByAnyUniqueTail) {
    eng::GameObject* canvas = engine.createObject("Canvas");
    eng::GameObject* panel = engine.createObject("Levels", canvas);
    eng::GameObject* lock = engine.createObject("LevelLock_4", panel);
    lock->setActive(false);
    // The first target is only the tail of Canvas/Levels/LevelLock_4, the second a full path from
    // the root. Both timeouts are 120 frames, well beyond the few frames played here, so a script
    // that is still running is truly waiting.
    InputScript s = script("wait-until active LevelLock_4 timeout 2\n"
                           "wait-until inactive Canvas/Levels timeout 2\nquit\n");
    play(s, 5);
    EXPECT_EQ(s.status(), Status::Running);
    lock->setActive(true);
    play(s, 5);
    EXPECT_EQ(s.status(), Status::Running) << "now it waits for the panel to go";
    panel->setActive(false);
    // Switching the panel off also makes the lock inactive, but its wait is already behind the
    // script, which does not look back.
    EXPECT_EQ(s.advance(engine, host), Status::Quit);
}

// A one-action script and a part of the failure text it must end with.
struct TargetCase {
    const char* script;
    const char* failure;
};
// Lets GoogleTest name a failing row by its script instead of its bytes.
void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.script;
}

class RunTarget : public Run, public testing::WithParamInterface<TargetCase> {};

// The tree holds two active Buttons, two inactive Twins and one inactive Hidden, split between A
// and B, so each kind of bad target is there at once.
TEST_P(RunTarget, AMissingAmbiguousOrInactiveTargetFails) {
    eng::GameObject* a = engine.createObject("A");
    engine.createObject("Button", a);
    eng::GameObject* b = engine.createObject("B");
    engine.createObject("Button", b);
    engine.createObject("Hidden", b)->setActive(false);
    engine.createObject("Twin", a)->setActive(false);
    engine.createObject("Twin", b)->setActive(false);
    InputScript s = script(GetParam().script);
    // 200 frames leave room for the rows with a one-second timeout, which need 60.
    play(s, 200);
    EXPECT_EQ(s.status(), Status::Failed);
    EXPECT_NE(s.failure().find(GetParam().failure), std::string::npos) << s.failure();
    EXPECT_TRUE(host.calls.empty()) << "nothing was pressed";
}

// The wording tells two kinds of ambiguity apart: both Buttons are active, so the count is of
// active objects; neither Twin is, so it is of all matches. A click on a missing object fails with
// that reason alone, while wait-until gives it time to appear and reports the timeout together
// with the last state.
INSTANTIATE_TEST_SUITE_P(
    Table, RunTarget,
    testing::Values(TargetCase{"click Nowhere", "line 1 (click Nowhere): no object 'Nowhere'"},
                    TargetCase{"click Button",
                               "'Button' is ambiguous: 2 active objects match (A/Button, B/Button)"},
                    TargetCase{"click Twin", "'Twin' is ambiguous: 2 objects match (A/Twin, B/Twin)"},
                    TargetCase{"click B/Hidden", "B/Hidden is not active"},
                    TargetCase{"slider Nowhere 0.5", "no object 'Nowhere'"},
                    TargetCase{"wait-until active Nowhere timeout 1",
                               "timed out after 1 s; no object 'Nowhere'"},
                    TargetCase{"wait-until inactive Button timeout 1", "is ambiguous"}));

TEST_F(Run, AFullPathWinsOverLongerPathsEndingWithIt) {
    engine.createObject("Button");
    // Both objects are active and both paths end in 'Button', so only the rule that an exact path
    // wins can decide.
    engine.createObject("Button", engine.createObject("Menu"));
    std::string why;
    eng::GameObject* found = tools::findScriptTarget(engine, "Button", why);
    ASSERT_NE(found, nullptr) << why;
    EXPECT_EQ(found->path(), "Button");
}

TEST_F(Run, ATailNamesTheOneActiveMatchAndIsAmbiguousOnlyAmongSeveralActiveOnes) {
    // The same lock is on both level screens; only the screen that is up counts.
    eng::GameObject* carLevels = engine.createObject("CarLevels");
    eng::GameObject* bikeLevels = engine.createObject("BikeLevels");
    eng::GameObject* carLock = engine.createObject("LevelLock_4", carLevels);
    eng::GameObject* bikeLock = engine.createObject("LevelLock_4", bikeLevels);
    bikeLevels->setActive(false);
    std::string why;
    // The locks themselves stay switched on throughout; what counts is whether they are active
    // through their parents.
    EXPECT_EQ(tools::findScriptTarget(engine, "LevelLock_4", why), carLock) << why;

    carLevels->setActive(false);
    // With no active match, two inactive ones are still ambiguous: the lookup does not just take
    // the first.
    EXPECT_EQ(tools::findScriptTarget(engine, "LevelLock_4", why), nullptr);
    EXPECT_NE(why.find("ambiguous: 2 objects match"), std::string::npos) << why;
    bikeLevels->setActive(true);
    EXPECT_EQ(tools::findScriptTarget(engine, "LevelLock_4", why), bikeLock) << why;
    carLevels->setActive(true);
    EXPECT_EQ(tools::findScriptTarget(engine, "LevelLock_4", why), nullptr);
    EXPECT_NE(why.find("ambiguous: 2 active objects match (CarLevels/LevelLock_4, "
                       "BikeLevels/LevelLock_4)"),
              std::string::npos)
        << why;
}

TEST_F(Run, AFollowedTargetSeesObjectsThatComeAndGoAndANewScene) {
    // Made before any such object exists. The same target is then asked again after each change,
    // so an answer kept from an earlier call would show up as a wrong one.
    tools::ScriptTarget target("Complete_panel");
    EXPECT_EQ(target.resolve(engine), nullptr);
    EXPECT_NE(target.problem(engine).find("no object 'Complete_panel'"), std::string::npos);

    eng::GameObject* canvas = engine.createObject("Canvas");
    eng::GameObject* first = engine.createObject("Complete_panel", canvas);
    EXPECT_EQ(target.resolve(engine), first) << "an object created after the lookup is found";
    eng::GameObject* second = engine.createObject("Complete_panel", engine.createObject("Other"));
    EXPECT_EQ(target.resolve(engine), nullptr) << "a second match makes it ambiguous";
    second->setActive(false);
    EXPECT_EQ(target.resolve(engine), first);

    engine.destroy(first);
    engine.frame(kFrame);
    // The remaining match is inactive and is still returned, since a single match needs no choice
    // between active ones.
    EXPECT_EQ(target.resolve(engine), second) << "a dead match is dropped, never touched";

    engine.scenes().setLoader([](eng::Engine& e, const std::string&) {
        e.createObject("Complete_panel", e.createObject("Canvas"));
        return true;
    });
    engine.scenes().load("Level");
    engine.applyPendingScene();
    eng::GameObject* fresh = target.resolve(engine);
    ASSERT_NE(fresh, nullptr) << target.problem(engine);
    EXPECT_EQ(fresh->path(), "Canvas/Complete_panel");
    // Compared by pointer with a direct lookup, so the target must give the new scene's object and
    // not merely one with the same path.
    EXPECT_EQ(fresh, engine.scene().find("Canvas/Complete_panel"));
}

TEST_F(Run, AClickReleasesOnTheNextFrameAndWhatFollowsWaitsForTheFrameThatTookTheRelease) {
    engine.createObject("Play", engine.createObject("Canvas"));
    // The key press shares frame 0 with the pointer press, as it takes no time of its own. The
    // release comes on frame 1, and the next key waits until frame 2, after the engine has run a
    // frame with the release in it.
    InputScript s = script("key W down\nclick Canvas/Play\nkey W up\nquit\n");
    play(s);
    EXPECT_EQ(s.status(), Status::Quit);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"0:key W down", "0:down 4,7", "1:up 4,7", "2:key W up"}));
}

TEST_F(Run, ClickBoundNeedsExactlyOneButton) {
    eng::GameObject* car = engine.createObject("Car");
    eng::GameObject* bike = engine.createObject("Motorbike");

    host.buttons = {car};
    InputScript one = script("click-bound Selectoin car\nquit\n");
    play(one);
    EXPECT_EQ(one.status(), Status::Quit);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"0:bound Selectoin/car", "0:down 3,7", "1:up 3,7"}));

    // Zero and two are the counts on either side of the one that is accepted. The calls of the
    // first script are still in the list, so here only status and failure are compared.
    for (auto buttons :
         {std::vector<eng::GameObject*>{}, std::vector<eng::GameObject*>{car, bike}}) {
        host.buttons = buttons;
        InputScript s = script("click-bound Selectoin car\n");
        play(s);
        EXPECT_EQ(s.status(), Status::Failed);
        EXPECT_NE(s.failure().find(
                      buttons.empty()
                          ? "no active button is bound to Selectoin 'car'"
                          : "2 active buttons are bound to Selectoin 'car' (Car, Motorbike)"),
                  std::string::npos)
            << s.failure();
    }
}

TEST_F(Run, AnActionTheHostRefusesFailsWithItsReason) {
    host.refuseKeys = true;
    InputScript s = script("wait 0.1\nkey Space down\n");
    play(s);
    EXPECT_EQ(s.status(), Status::Failed);
    EXPECT_EQ(s.failure(), "line 2 (key Space down): no keyboard here");

    tools::ScriptHost bare; // what a build without interface or input offers
    InputScript t = script("tilt 0 0 1\n");
    EXPECT_EQ(t.advance(engine, bare), Status::Failed);
    EXPECT_NE(t.failure().find("not available"), std::string::npos);
}

TEST_F(Run, DumpStateWritesNowAndQuitStopsTheRest) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("ap-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "mid.json").string();
    // The wait of 0.5 s ends after 30 frames, which is the frame number looked for in the file
    // below.
    InputScript s = script("wait 0.5\ndump-state " + file + "\nquit\nkey W down\n");
    play(s);
    EXPECT_EQ(s.status(), Status::Quit);
    EXPECT_TRUE(host.calls.empty()) << "nothing after quit runs";
    std::ifstream in(file);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"frame\": 30"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

} // namespace
