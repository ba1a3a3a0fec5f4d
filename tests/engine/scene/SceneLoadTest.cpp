/*
 * Loads scenes and templates with SceneFiles, from fixture files and from JSON text written in the
 * tests, and checks the objects that come out. Loading builds and wakes objects at once, while
 * start hooks, queued scene loads and the removal of destroyed objects wait for engine.frame, so
 * where the frame calls stand is part of what is tested. The order of hooks is read back from the
 * engine's log. Templates lie asleep in a store of their own in each engine, and using one makes a
 * copy whose inner references must point into that copy. Bad input must give one exact error text
 * and leave nothing awake.
 */
#include "tests/engine/scene/LoaderFixture.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

using eng::GameObject;
using scenetest::Marker;
using scenetest::Probe;
using scenetest::TestRect;

namespace {

// LoaderFixture is a plain class without gtest's base, so it is joined to ::testing::Test here.
// gtest makes a new object for each test, which gives each its own engine, log and template store.
class SceneLoadTest : public ::testing::Test, public scenetest::LoaderFixture {};

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped:
// kYaw90 against -kYaw90 gives -1 and passes. The dot is the cosine of half the angle between the
// two, so with unit quaternions a tolerance of 1e-5 lets through a difference of about half a
// degree. A quaternion that has lost its unit length fails as well.
void expectNear(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << "rotations differ";
}

const glm::quat kYaw90 = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

TEST_F(SceneLoadTest, BuildsFieldsAndReferencesThenWakesInFileOrder) {
    ASSERT_TRUE(files.loadScene(engine, "Level")) << files.lastError();

    std::vector<std::string> roots;
    for (GameObject* r : engine.scene().roots())
        roots.push_back(r->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"World", "Hud", "Car_0", "Spawner"}));

    GameObject& world = at("World");
    EXPECT_EQ(world.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(world.transform().localScale(), glm::vec3(2, 2, 2));
    expectNear(world.transform().localRotation(), kYaw90);

    Probe& w = probe("World");
    EXPECT_EQ(w.count, 3);
    EXPECT_FLOAT_EQ(w.speed, 1.5f);
    EXPECT_TRUE(w.flag);
    EXPECT_EQ(w.label, "world");
    EXPECT_EQ(w.offset, glm::vec3(1, 2, 3));
    // Compared without a tolerance: the alpha must be the very float that 128 / 255 gives, about
    // 0.502.
    EXPECT_EQ(w.color, glm::vec4(1, 0, 0, 128 / 255.0f));
    expectNear(w.turn, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    EXPECT_EQ(w.numbers, (eng::List<int>{1, 2, 3}));

    // Forward references, a component by type, a relative path and an empty element.
    GameObject& sign = at("World/Sign");
    // References are compared by address, so an equal-looking object elsewhere in the scene would
    // not pass.
    EXPECT_EQ(w.target.get(), &at("Hud/Coins"));
    EXPECT_EQ(w.peer.get(), &probe("Hud/Coins"));
    ASSERT_EQ(w.items.count(), 3);
    EXPECT_EQ(w.items[0].get(), &sign);
    EXPECT_EQ(w.items[1].get(), &sign);
    EXPECT_FALSE(w.items[2]);
    // A reference in a list carries its index in its field name, so each element can be told from
    // its neighbours.
    EXPECT_STREQ(w.items[1].field(), "items[1]");
    EXPECT_EQ(probe("World/Sign").target.get(), &sign);
    EXPECT_EQ(probe("World/Sign").peer.get(), &w);
    EXPECT_EQ(sign.getComponent<Marker>()->next.get(), sign.getComponent<Marker>());

    ASSERT_TRUE(w.onClick.bound());
    // The call lands on the Probe of Hud/Coins, which the hook list further down shows awoken but
    // never enabled: an event reaches a disabled component too.
    EXPECT_TRUE(w.onClick.invoke(engine));
    EXPECT_EQ(probe("Hud/Coins").said, "hi");

    // "rect" comes first among the components, right after the transform.
    GameObject& hud = at("Hud");
    EXPECT_EQ(hud.tag(), "UI");
    ASSERT_EQ(hud.components().size(), 2u);
    auto* rect = dynamic_cast<TestRect*>(hud.components()[1].get());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->size, glm::vec2(100, 20));

    // The placed template: overrides taken, the rest of its transform kept, its inner
    // references pointing into this copy.
    GameObject& car = at("Car_0");
    EXPECT_FALSE(car.isTemplate());
    EXPECT_EQ(car.tag(), "Player");
    EXPECT_EQ(car.transform().localPosition(), glm::vec3(10, 0, 0));
    EXPECT_EQ(car.transform().localScale(), glm::vec3(2, 2, 2));
    expectNear(car.transform().localRotation(), kYaw90);
    Probe& c = probe("Car_0");
    EXPECT_EQ(c.target.get(), &at("Car_0/Wheel"));
    EXPECT_EQ(c.peer.get(), &probe("Car_0/Wheel"));
    EXPECT_EQ(c.onClick.target.get(), &c);

    Probe& spawner = probe("Spawner");
    // This field names the template, not a copy of it, so it must hold the sleeping original,
    // whose awakes stay 0. The peer beside it points at the copy placed in the scene.
    ASSERT_TRUE(spawner.target);
    EXPECT_TRUE(spawner.target->isTemplate());
    EXPECT_EQ(spawner.target->name(), "Car");
    EXPECT_EQ(spawner.peer.get(), &c);
    EXPECT_EQ(spawner.target->getComponent<Probe>()->awakes, 0);

    // Awake then onEnable, object by object; a disabled component is awoken but not enabled;
    // the inactive subtree sleeps.
    const std::vector<std::string> woken = {
        "awake Probe World",           "onEnable Probe World",       "awake Marker World/Sign",
        "onEnable Marker World/Sign",  "awake Probe World/Sign",     "onEnable Probe World/Sign",
        "awake Probe Hud/Coins",       "awake Probe Car_0",          "onEnable Probe Car_0",
        "awake Probe Car_0/Wheel",     "onEnable Probe Car_0/Wheel", "awake Marker Car_0/Wheel",
        "onEnable Marker Car_0/Wheel", "awake Probe Spawner",        "onEnable Probe Spawner"};
    // Checked before the first frame, so the list also proves that no start hook runs during the
    // load.
    EXPECT_EQ(hooks(), woken);
    EXPECT_EQ(probe("World/Hidden").awakes, 0);
    EXPECT_EQ(probe("World/Hidden/Inner").awakes, 0);

    engine.frame(1.0f / 60);
    const std::vector<std::string> all = hooks();
    // hooks() returns the whole log again, so the 15 entries already checked are cut off the
    // front. What is left is what the frame added: starts of the enabled Probes, with none for the
    // disabled one at Hud/Coins.
    std::vector<std::string> started(all.begin() + static_cast<long>(woken.size()), all.end());
    EXPECT_EQ(started, (std::vector<std::string>{"start Probe World", "start Probe World/Sign",
                                                 "start Probe Car_0", "start Probe Car_0/Wheel",
                                                 "start Probe Spawner"}));
    // Activating the parent wakes the sleeping child inside the call; no frame is needed before
    // awakes reads 1.
    at("World/Hidden").setActive(true);
    EXPECT_EQ(probe("World/Hidden/Inner").awakes, 1);
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 0u);
}

TEST_F(SceneLoadTest, TemplateLoadsOnceAsleepAndCopiesRemapInnerReferences) {
    std::string error;
    GameObject* car = files.templateNamed(engine, "Car", error);
    ASSERT_NE(car, nullptr) << error;
    // The second request must return the same pointer, not a second reading of the file.
    EXPECT_EQ(files.templateNamed(engine, "Car", error), car);
    EXPECT_TRUE(car->isTemplate());
    // Car and its Wheel: the store's objects() counts children too, while roots() counts only the
    // tops.
    EXPECT_EQ(engine.templates().objects().size(), 2u);
    Probe& original = *car->getComponent<Probe>();
    EXPECT_EQ(original.target.get(), car->find("Wheel"));
    EXPECT_EQ(original.peer.get(), car->find("Wheel")->getComponent<Probe>());

    GameObject* copy = engine.instantiate(*car);
    Probe& p = *copy->getComponent<Probe>();
    EXPECT_EQ(p.awakes, 1);
    EXPECT_EQ(p.target.get(), copy->find("Wheel"));
    EXPECT_EQ(p.peer.get(), copy->find("Wheel")->getComponent<Probe>());
    EXPECT_EQ(copy->find("Wheel")->getComponent<Probe>()->peer.get(),
              copy->find("Wheel")->getComponent<Probe>());
    EXPECT_TRUE(p.onClick.invoke(engine));
    // The event was copied along with the Probe, and its target was moved to the copy. Had it kept
    // the old target, the bumps would show on the original, which must stay at 0.
    EXPECT_EQ(p.bumps, 2);
    EXPECT_EQ(original.bumps, 0);
    EXPECT_EQ(original.awakes, 0);

    // A second engine reads its own.
    eng::Engine other;
    other.log().setPrinting(false);
    scenetest::registerTypes(other.registry());
    GameObject* otherCar = files.templateNamed(other, "Car", error);
    ASSERT_NE(otherCar, nullptr) << error;
    EXPECT_EQ(&otherCar->engine(), &other);
}

TEST_F(SceneLoadTest, TemplatesUseTemplatesAndOnlyWholeOnesReachTheStore) {
    std::string error;
    GameObject* truck = files.templateNamed(engine, "Truck", error);
    ASSERT_NE(truck, nullptr) << error;
    // Car (2 objects) was loaded for it, Truck holds its own copy of Car: nothing staged stays.
    EXPECT_EQ(engine.templates().objects().size(), 5u);
    EXPECT_EQ(engine.templates().roots().size(), 2u);

    GameObject* cab = truck->find("Cab");
    ASSERT_NE(cab, nullptr);
    EXPECT_TRUE(cab->isTemplate());
    EXPECT_EQ(cab->tag(), "Cab");
    EXPECT_EQ(cab->transform().localPosition(), glm::vec3(0, 0, 5));
    expectNear(cab->transform().localRotation(), kYaw90);
    Probe& cabProbe = *cab->getComponent<Probe>();
    EXPECT_EQ(cabProbe.target.get(), truck->find("Cab/Wheel"));
    EXPECT_EQ(cabProbe.onClick.target.get(), &cabProbe);
    EXPECT_EQ(truck->getComponent<Probe>()->target.get(), truck->find("Cab/Wheel"));
    EXPECT_EQ(truck->getComponent<Probe>()->peer.get(), &cabProbe);

    // The index in the error path counts from 0, so the fault lies in the second child, after part
    // of the template has been read. The store still holding 5 objects below shows that this part
    // was thrown away.
    EXPECT_EQ(files.templateNamed(engine, "Broken", error), nullptr);
    EXPECT_EQ(error,
              "template \"Broken\": Broken.json: /object/children/1/name: expected a string");
    EXPECT_EQ(files.lastError(), error);
    EXPECT_EQ(files.templateNamed(engine, "Nope", error), nullptr);
    EXPECT_EQ(error, "no template \"Nope\"");
    EXPECT_EQ(engine.templates().objects().size(), 5u);
    EXPECT_EQ(engine.liveComponentCount(), 0u);
}

// An inner template, only copied into another, lives on in it and is dropped once the scene is
// built; what the scene uses or a field refers to stays, for the next play and for copies.
TEST_F(SceneLoadTest, InnerTemplatesLeaveTheStoreAfterASceneIsBuilt) {
    // In the first case Car serves only as a piece of Truck and is dropped. In the second the
    // Spawner's target refers to Car itself, so dropping it would leave that field without its
    // object.
    const struct {
        const char* objects;
        std::vector<std::string> stored; // template roots after the build
    } cases[] = {
        {R"({"use": "$Truck"})", {"Truck"}},
        {R"({"use": "$Truck"}, {"name": "Spawner", "components": [{"type": "Probe",
            "target": "$Car"}]})",
         {"Car", "Truck"}},
    };
    for (const auto& c : cases) {
        // These hide the fixture's engine and files, so that each case starts with an empty store.
        // The two plays inside a case share them on purpose: the second runs on what the first
        // left stored.
        eng::Engine engine;
        engine.log().setPrinting(false);
        scenetest::registerTypes(engine.registry());
        eng::SceneFiles files{AP_FIXTURES "/scenes"};
        const std::string text = std::string(R"({"objects": [)") + c.objects + "]}";
        std::string error;
        for (int play = 0; play < 2; ++play) {
            ASSERT_TRUE(files.loadSceneText(engine, "Pieces.json", text)) << files.lastError();
            // The names are gathered before templateNamed is called below, since that call loads a
            // template it does not find. They are sorted because the order of loading is not what
            // is tested.
            std::vector<std::string> stored;
            for (GameObject* root : engine.templates().roots())
                stored.push_back(root->name());
            std::sort(stored.begin(), stored.end());
            EXPECT_EQ(stored, c.stored) << c.objects << ", play " << play;
            ASSERT_NE(engine.scene().find("Truck/Cab/Wheel"), nullptr);
            GameObject* truck = files.templateNamed(engine, "Truck", error);
            ASSERT_NE(truck, nullptr);
            EXPECT_NE(engine.instantiate(*truck)->find("Cab/Wheel"), nullptr)
                << "the kept template is whole";
            // This takes the copy made just above as well as the scene's own objects. destroy only
            // marks them; the frame that follows frees them, so the next play builds into an empty
            // scene.
            for (GameObject* root : engine.scene().roots())
                engine.destroy(root);
            engine.frame(1.0f / 60);
        }
        EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 0u);
    }
}

TEST_F(SceneLoadTest, SceneManagerLoadsAtTheEndOfTheFrameAndDropsAFailedScene) {
    files.install(engine);
    engine.scenes().load("Level");
    // load only notes the request. The scene is built at the end of the next frame, after that
    // frame's starts have run, which is why World is awake with starts still 0 until one frame
    // later.
    EXPECT_TRUE(engine.scene().objects().empty());
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.scenes().activeName(), "Level");
    ASSERT_FALSE(engine.scenes().lastLoadFailed()) << files.lastError();
    EXPECT_EQ(probe("World").awakes, 1);
    EXPECT_EQ(probe("World").starts, 0);
    engine.frame(1.0f / 60);
    EXPECT_EQ(probe("World").starts, 1);

    engine.scenes().reload();
    engine.frame(1.0f / 60);
    // 1 and not 2: reloading builds a new World rather than waking the old one again.
    EXPECT_EQ(probe("World").awakes, 1);
    EXPECT_EQ(engine.templates().objects().size(), 2u) << "Car is read once per engine";
    engine.frame(1.0f / 60);

    // Without this the hooks and errors checked below would include those of the two good loads.
    engine.log().clear();
    engine.scenes().load("BadReference");
    engine.frame(1.0f / 60);
    EXPECT_TRUE(engine.scenes().lastLoadFailed());
    EXPECT_TRUE(engine.scene().objects().empty());
    EXPECT_TRUE(hooks().empty());
    const std::string message =
        "BadReference.json: /objects/2/components/0/target: no object \"@First/Nobody\"";
    // The first count takes errors of whatever text, the second only this message. Both being 1
    // means the failed load logs its reason once and nothing after it.
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 1u);
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error, message), 1u);
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.liveComponentCount(), 0u);
}

TEST_F(SceneLoadTest, FailedDirectLoadWakesNothingAndGoesAtTheEndOfTheFrame) {
    EXPECT_FALSE(files.loadScene(engine, "BadReference"));
    EXPECT_TRUE(hooks().empty());
    EXPECT_EQ(engine.liveComponentCount(), 0u);
    EXPECT_EQ(engine.findWithTag("Vehicle"), nullptr);
    // The objects of the failed scene stay in the list until the frame ends, but already marked as
    // destroyed, and neither the live count nor the tag search sees them.
    for (const auto& o : engine.scene().objects())
        EXPECT_TRUE(o->destroyed()) << o->path();
    engine.frame(1.0f / 60);
    EXPECT_TRUE(engine.scene().objects().empty());
    EXPECT_TRUE(hooks().empty());

    // Inside a build someone else holds, the owner closes it: nothing wakes then either.
    engine.beginBuild();
    GameObject* mine = engine.createObject("Mine");
    mine->addComponent<Probe>();
    EXPECT_FALSE(files.loadScene(engine, "BadReference"));
    engine.endBuild();
    // The failed load must neither close the outer build nor take Mine down with it. endBuild
    // wakes Mine once, and a live count of 1 shows that nothing of the failed scene woke beside
    // it.
    EXPECT_EQ(mine->getComponent<Probe>()->awakes, 1);
    EXPECT_EQ(engine.liveComponentCount(), 1u);
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 2u);
}

} // namespace

// An entry of "set" without a "path" means the copy's root; a path is looked up from that root.
// "@Other" stands after the use in the file, so references set this way may point forward too.
TEST(SceneLoadSet, AUseFillsFieldsOfTheCopysComponents) {
    struct Case {
        const char* set;
        const char* error; // nullptr: loads
    };
    const Case cases[] = {
        {R"([{"type": "Probe", "label": "mine", "count": 7},
             {"path": "Wheel", "type": "Probe", "target": "@Other"}])", nullptr},
        {R"([{"path": "Tyre", "type": "Probe", "label": "x"}])",
         "Set.json: /objects/0/set/0/path: the copy has no object \"Tyre\""},
        {R"([{"path": "Wheel", "type": "Marker", "label": "x"}])",
         "Set.json: /objects/0/set/0/label: Marker has no field \"label\""},
        {R"([{"path": "Wheel", "type": "Nothing"}])",
         "Set.json: /objects/0/set/0/type: \"Car/Wheel\" has no component \"Nothing\""},
        {R"([{"type": "Probe", "count": 5000}])",
         "Set.json: /objects/0/set/0/count: 5000 is out of range [-1000, 1000]"},
    };
    for (const Case& c : cases) {
        eng::Engine engine;
        engine.log().setPrinting(false);
        scenetest::registerTypes(engine.registry());
        eng::SceneFiles files{AP_FIXTURES "/scenes"};
        // The case's text becomes the "set" of the first object, which is why the expected errors
        // begin with /objects/0/set/0.
        const std::string text = std::string(R"({"objects": [{"use": "$Car", "set": )") + c.set +
                                 R"(}, {"name": "Other"}]})";
        const bool ok = files.loadSceneText(engine, "Set.json", text);
        if (!c.error) {
            ASSERT_TRUE(ok) << files.lastError();
            GameObject* car = engine.scene().find("Car");
            ASSERT_NE(car, nullptr);
            EXPECT_EQ(car->getComponent<scenetest::Probe>()->label, "mine");
            EXPECT_EQ(car->getComponent<scenetest::Probe>()->count, 7);
            EXPECT_EQ(car->find("Wheel")->getComponent<scenetest::Probe>()->target.get(), engine.scene().find("Other"));
            std::string error;
            EXPECT_EQ(files.templateNamed(engine, "Car", error)->getComponent<scenetest::Probe>()->label, "car")
                << "the template itself keeps its values";
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(files.lastError(), c.error);
        }
    }
}

TEST(SceneLoadUse, AddsComponentsToTheCopysRootAfterItsOwn) {
    eng::Engine engine;
    engine.log().setPrinting(false);
    scenetest::registerTypes(engine.registry());
    eng::SceneFiles files{AP_FIXTURES "/scenes"};
    ASSERT_TRUE(files.loadSceneText(
        engine, "Add.json",
        R"({"objects": [{"use": "$Car", "components": [{"type": "Marker"}, {"type": "Probe", "label": "extra"}]}]})"))
        << files.lastError();
    GameObject* car = engine.scene().find("Car");
    ASSERT_NE(car, nullptr);
    // The order matters here: the template's own Probe keeps first place and the added one follows
    // it.
    auto probes = car->getComponents<scenetest::Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->label, "car");
    EXPECT_EQ(probes[1]->label, "extra");
    // Car's root has no Marker of its own, only its Wheel has, so the one found here is the one
    // added.
    EXPECT_NE(car->getComponent<scenetest::Marker>(), nullptr);
    // The index in the error counts within the use's own "components" list, so the bad entry is 0
    // although the copy already has a Probe.
    EXPECT_FALSE(files.loadSceneText(engine, "Add.json", R"({"objects": [{"use": "$Car", "components": [{"type": "Nope"}]}]})"));
    EXPECT_EQ(files.lastError(), "Add.json: /objects/0/components/0/type: unknown component type \"Nope\"");
}
