/*
 * Short scripts are parsed and run against a live engine, and what they did is read back from the
 * buttons, the slider and the input service. The fixture wires up input, interface and canvas; its
 * play() hands each script to the script host one step per frame until the script ends. The tests
 * then check how it ended, since quitting, running out of lines and failing are separate results.
 * Failed steps are also checked by the text they leave.
 */
#include "tools/EngineScriptHost.h"
#include "tools/InputScript.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

using tools::InputScript;
using Status = InputScript::Status;

namespace {

// An engine with input and the interface wired as the application wires them, and a canvas.
struct Host : testing::Test {
    eng::Engine engine;
    eng::Input* input = nullptr;
    eng::UiSystem* ui = nullptr;
    eng::GameObject* canvas = nullptr;
    // Declared after the engine because it is built from it: members are constructed in this order
    // and destroyed in reverse, so the engine exists first and goes last.
    tools::EngineScriptHost host{engine};

    Host() {
        engine.log().setPrinting(false);
        eng::registerUiTypes(engine.registry());
        input = &engine.addService(std::make_shared<eng::Input>());
        ui = &engine.addService(std::make_shared<eng::UiSystem>(engine));
        engine.addSystem(input);
        engine.addSystem(ui);
        canvas = engine.createObject("Canvas");
        canvas->addComponent<eng::Canvas>();
    }
    ~Host() override {
        // Runs before any member is destroyed, so the engine is still alive to take its systems
        // out.
        engine.removeSystem(ui);
        engine.removeSystem(input);
    }

    // Everything hangs under the one canvas. The image alone is enough to catch the pointer: the
    // lock in the first test has nothing else and still stops a click.
    eng::GameObject* element(const std::string& name, glm::vec2 at, glm::vec2 size = {200, 80}) {
        eng::GameObject* go = engine.createObject(name, canvas);
        auto* rt = go->addComponent<eng::RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        go->addComponent<eng::Image>();
        return go;
    }
    eng::Button* button(const std::string& name, glm::vec2 at) {
        return element(name, at)->addComponent<eng::Button>();
    }

    // The application's loop: the script before each frame.
    Status play(const std::string& text, int maxFrames = 600) {
        std::vector<tools::ScriptProblem> problems;
        auto script = InputScript::parse(text, problems);
        EXPECT_TRUE(script);
        if (!script)
            return Status::Failed;
        // The script is advanced first, so no frame follows the step that ends it; that is why the
        // tests put a wait between a click and quit. The default 600 frames of 1/60 s are ten
        // seconds, after which a script that is still waiting comes back as Running.
        for (int i = 0; i < maxFrames && script->advance(engine, host) == Status::Running; ++i)
            engine.frame(1.0f / 60.0f);
        // Copied out because the script dies with this call. A text that does not parse returns
        // earlier and leaves the previous run's message here.
        failure = script->failure();
        return script->status();
    }
    std::string failure;
};

TEST_F(Host, AClickGoesThroughThePointerPathSoALockOverTheButtonTakesIt) {
    eng::Button* level = button("Level_4", {0, 0});
    EXPECT_EQ(play("click Level_4\nwait 0.1\nquit\n"), Status::Quit) << failure;
    EXPECT_EQ(level->clickCount(), 1);

    eng::GameObject* lock = element("LevelLock_4", {0, 0}, {120, 120}); // later sibling: on top
    // The script still quits normally: a click that lands on something else is not a failed step,
    // so only the click count shows the difference.
    EXPECT_EQ(play("click Level_4\nwait 0.1\nquit\n"), Status::Quit) << failure;
    EXPECT_EQ(level->clickCount(), 1) << "the lock swallowed the press";

    lock->setActive(false);
    EXPECT_EQ(play("click Level_4\nwait 0.1\nquit\n"), Status::Quit) << failure;
    EXPECT_EQ(level->clickCount(), 2);
}

TEST_F(Host, ClickBoundPicksTheOneActiveButtonWithThatOperationAndArgument) {
    eng::GameObject* sliderObject = element("Volume", {0, -200});
    eng::Slider* slider = sliderObject->addComponent<eng::Slider>();
    const eng::OpInfo* setValue = engine.registry().find("Slider")->op("setValue");
    ASSERT_NE(setValue, nullptr);
    auto bind = [&](const std::string& name, glm::vec2 at, float value) {
        eng::Button* b = button(name, at);
        b->onClick.target = eng::Ref<eng::Component>(slider);
        b->onClick.op = setValue;
        b->onClick.arg = value;
        return b;
    };
    // Loud and Hidden carry the same 0.75, so hiding one leaves a single match. The visible two
    // are 600 apart and 200 wide, so they cannot cover each other.
    eng::Button* loud = bind("Loud", {-300, 0}, 0.75f);
    bind("Quiet", {300, 0}, 0.25f);
    bind("Hidden", {0, 200}, 0.75f)->gameObject().setActive(false); // inactive: not a candidate

    EXPECT_EQ(play("click-bound setValue 0.75\nwait 0.1\nquit\n"), Status::Quit) << failure;
    EXPECT_EQ(loud->clickCount(), 1);
    // The slider moved, so the button's own binding ran and not just its click counter.
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);

    EXPECT_EQ(play("click-bound setValue 0.5\n"), Status::Failed);
    EXPECT_NE(failure.find("no active button is bound to setValue '0.5'"), std::string::npos)
        << failure;
}

TEST_F(Host, KeysTiltAndSlidersReachTheGame) {
    eng::Slider* slider = element("Tilt", {0, 0})->addComponent<eng::Slider>();
    // There is no quit, so the script ends as Finished. Nothing releases the keys either, and they
    // are still down when read below.
    EXPECT_EQ(play("key Left Shift down\nkey W down\ntilt 0.5 -0.5 0\nslider Canvas/Tilt 0.3\n"
                   "wait 0.05\n"),
              Status::Finished)
        << failure;
    EXPECT_TRUE(input->key("left shift"));
    EXPECT_TRUE(input->key("w"));
    EXPECT_EQ(input->tilt(), glm::vec3(0.5f, -0.5f, 0.0f));
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);

    slider->interactable = false;
    // A bare name finds the slider as well as the path used above. The refusal must come before
    // the value is written, hence the check for the old 0.3.
    EXPECT_EQ(play("slider Tilt 0.9\n"), Status::Failed);
    EXPECT_NE(failure.find("not active and interactable"), std::string::npos) << failure;
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
}

TEST_F(Host, OnlyInterfaceObjectsCanBeClicked) {
    engine.createObject("Car");
    EXPECT_EQ(play("click Car\n"), Status::Failed);
    EXPECT_NE(failure.find("Car is not on a canvas"), std::string::npos) << failure;
    EXPECT_EQ(play("screenshot shot.png\n"), Status::Failed) << "no renderer was given";
}

} // namespace
