// The engine walks each frame hook over only the components whose type overrides it. A type
// it misjudges would silently stop updating, so these pin down what counts as an override
// and that the calls still come in awake order, frame after frame, as components come and go.
#include "Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace test;
using eng::Engine;
using eng::GameObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes "label:hook" for the hooks it overrides, and nothing else.
class Noter : public eng::Behaviour {
public:
    Journal* journal = nullptr;
    std::string label;

protected:
    void note(const char* what) { journal->push_back(label + ":" + what); }
};

class UpdateOnly : public Noter {
public:
    void update() override { note("update"); }
};

class LateOnly : public Noter {
public:
    void lateUpdate() override { note("lateUpdate"); }
};

class FixedOnly : public Noter {
public:
    void fixedUpdate() override { note("fixedUpdate"); }
};

// Overrides nothing itself: its update comes from the class it derives from.
class InheritsUpdate : public UpdateOnly {};

class PrivateUpdate : public Noter {
    void update() override { note("update"); }
};

class Silent : public Noter {};

static_assert(eng::overriddenFrameHooks<Silent>() == 0);
static_assert(eng::overriddenFrameHooks<eng::Transform>() == 0);
static_assert(eng::overriddenFrameHooks<UpdateOnly>() == eng::kUpdateHook);
static_assert(eng::overriddenFrameHooks<InheritsUpdate>() == eng::kUpdateHook);
static_assert(eng::overriddenFrameHooks<FixedOnly>() == eng::kFixedUpdateHook);
// Where the check cannot see, the hook is kept: a wasted call, never a lost one.
static_assert(eng::overriddenFrameHooks<PrivateUpdate>() & eng::kUpdateHook);
static_assert(eng::overriddenFrameHooks<Recorder>() == eng::kAllFrameHooks);

struct FrameHooks : ::testing::Test {
    Journal j;
    Engine engine;
    void SetUp() override {
        engine.log().setPrinting(false);
        engine.registry().add<UpdateOnly>("UpdateOnly");
        engine.registry().add<LateOnly>("LateOnly");
        engine.registry().add<FixedOnly>("FixedOnly");
        engine.registry().add<InheritsUpdate>("InheritsUpdate");
        engine.registry().add<PrivateUpdate>("PrivateUpdate");
        engine.registry().add<Silent>("Silent");
        // Recorder stays unregistered: a type the registry does not know runs every hook.
    }
    template <class T> T* add(GameObject& go, const std::string& label) {
        T* c = go.addComponent<T>();
        c->journal = &j;
        c->label = label;
        return c;
    }
    void frame() {
        j.clear();
        engine.frame(kFrame);
    }
};

TEST_F(FrameHooks, EachHookReachesWhatOverridesItInAwakeOrder) {
    GameObject* a = engine.createObject("A");
    add<UpdateOnly>(*a, "u");
    add<Silent>(*a, "s");
    add<LateOnly>(*a, "l");
    GameObject* b = engine.createObject("B");
    add<InheritsUpdate>(*b, "i");
    add<FixedOnly>(*b, "f");
    add<PrivateUpdate>(*b, "p");
    addRecorder(*b, j, "r");
    engine.frame(kFrame); // awake, start and the first fixed step
    frame();
    EXPECT_EQ(without(j, {"fixedUpdate"}),
              (Journal{"u:update", "i:update", "p:update", "r:update", "l:lateUpdate", "r:lateUpdate"}));

    // Gone at the end of a frame: it leaves every list it was on, the others keep their order.
    engine.destroy(b->getComponent<InheritsUpdate>());
    frame();
    frame();
    EXPECT_EQ(without(j, {"fixedUpdate"}),
              (Journal{"u:update", "p:update", "r:update", "l:lateUpdate", "r:lateUpdate"}));

    // A late arrival joins behind the others; one that is disabled or inactive is skipped.
    GameObject* c = engine.createObject("C");
    add<UpdateOnly>(*c, "late");
    a->getComponent<UpdateOnly>()->setEnabled(false);
    b->setActive(false);
    frame();
    frame();
    EXPECT_EQ(j, (Journal{"late:update", "l:lateUpdate"}));

    // Fixed steps reach the fixed-step types only, once per 0.02 s of game time.
    b->setActive(true);
    j.clear();
    for (int i = 0; i < 60; ++i)
        engine.frame(kFrame);
    const auto fixedCalls = std::count(j.begin(), j.end(), std::string("f:fixedUpdate"));
    EXPECT_EQ(fixedCalls, 50);
    EXPECT_EQ(std::count(j.begin(), j.end(), std::string("r:fixedUpdate")), 50);
    EXPECT_EQ(std::count(j.begin(), j.end(), std::string("u:fixedUpdate")), 0);
}

} // namespace
