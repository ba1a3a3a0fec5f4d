// The reset and its offer in the real gameplay scenes: a vehicle turned over, off the road or
// hung on a ramp comes back upright and at rest on the road behind it, facing along the road;
// the countdown runs on; traffic near the place does not fail the level at once; a reset never
// sets the vehicle down in the parking volume; a vehicle turned over or stuck is offered the
// reset, and the offer goes when it is taken.
#include "../scenes/GameplayScene.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/flow/GamePlay.h"
#include "game/flow/ResetOffer.h"
#include "game/flow/Timer.h"
#include "game/flow/VehicleReset.h"

#include <glm/gtc/quaternion.hpp>

namespace scenetest {
namespace {

constexpr const char* kButton = "HudCanvas/Gameplay_panel/Reset_button";
constexpr const char* kPrompt = "HudCanvas/Gameplay_panel/Reset_prompt";

glm::quat yawRollPitch(float yaw, float roll, float pitch = 0.0f) {
    return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
}

class ResetScene {
  public:
    GameplayEngine g;

    eng::GameObject* player() {
        auto players = g.tagged("Player");
        return players.size() == 1 ? players[0] : nullptr;
    }
    game::VehicleReset& reset() {
        eng::GameObject* button = g.find(kButton);
        EXPECT_NE(button, nullptr);
        return *button->getComponent<game::VehicleReset>();
    }
    // Sets the vehicle down in a pose a player could have got it into, and lets it settle.
    void pose(const glm::vec3& at, const glm::quat& rotation, double settle = 1.0) {
        eng::GameObject* p = player();
        ASSERT_NE(p, nullptr);
        p->transform().setPosition(at);
        p->transform().setRotation(rotation);
        if (auto* rb = p->getComponent<eng::Rigidbody>()) {
            rb->setVelocity(glm::vec3(0.0f));
            rb->setAngularVelocity(glm::vec3(0.0f));
        }
        g.run(settle);
    }
    void pressReset() {
        auto* input = g.engine.service<eng::Input>();
        input->injectKey("r", true);
        g.run(0.05);
        input->injectKey("r", false);
        g.run(0.05);
    }
    game::Timer* timer() {
        for (const auto& o : g.engine.scene().objects())
            if (auto* t = o->getComponent<game::Timer>(); t && o->activeInHierarchy())
                return t;
        return nullptr;
    }
    float nearestTraffic(const glm::vec3& at) {
        float best = 1e9f;
        for (eng::GameObject* t : g.tagged("Traffic"))
            if (t->getComponent<eng::Rigidbody>())
                best = std::min(best, planar(t->transform().position(), at));
        return best;
    }
};

struct Trouble {
    const char* name;
    Kind kind;
    int vehicle;
    int level;
    glm::vec3 at;       // where the vehicle is put
    float yaw;          // which way it was heading
    float roll;         // how far it lies over
    glm::vec3 expected; // where the reset must bring it
    float expectedYaw;  // facing along the road
    float tolerance;    // m
};

std::ostream& operator<<(std::ostream& os, const Trouble& t) {
    return os << t.name;
}

class VehicleResetPlaces : public ::testing::TestWithParam<Trouble> {
  protected:
    ResetScene s;
};

TEST_P(VehicleResetPlaces, PutsTheVehicleUprightAtRestOnTheRoadBehindIt) {
    const Trouble& c = GetParam();
    ASSERT_TRUE(s.g.load(c.kind, c.vehicle, c.level));
    s.g.run(0.5);
    s.pose(c.at, yawRollPitch(c.yaw, c.roll));
    s.pressReset();
    // The chase camera is behind the vehicle at once, not swinging round from where it was.
    eng::GameObject* camera = topCamera(s.g.engine);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 back = camera->transform().position() - s.player()->transform().position();
    const glm::vec3 ahead = s.player()->transform().forward();
    EXPECT_LT(glm::dot(glm::normalize(glm::vec2(back.x, back.z)),
                       glm::normalize(glm::vec2(ahead.x, ahead.z))),
              -0.9f)
        << "the camera looks along the road from behind";
    s.g.run(1.5); // it comes down and settles on its wheels

    eng::GameObject* p = s.player();
    ASSERT_NE(p, nullptr);
    const eng::Transform& t = p->transform();
    EXPECT_GT(t.up().y, 0.97f) << "upright";
    EXPECT_LT(glm::length(p->getComponent<eng::Rigidbody>()->velocity()), 0.3f) << "at rest";
    EXPECT_LT(planar(t.position(), c.expected), c.tolerance)
        << "at " << t.position().x << ", " << t.position().z;
    EXPECT_NEAR(t.position().y, c.expected.y, 0.35f);
    const glm::vec3 facing(std::sin(glm::radians(c.expectedYaw)), 0.0f,
                           std::cos(glm::radians(c.expectedYaw)));
    EXPECT_GT(glm::dot(t.forward(), facing), 0.98f) << "facing along the road";
    EXPECT_FALSE(s.g.active("HudCanvas/Fail_panel"));
    EXPECT_TRUE(s.g.strayErrors().empty()) << ::testing::PrintToString(s.g.strayErrors());
}

// The Avenue runs east-west along z = -200 with its eastbound lane at z = -202.5; the deck A
// ramp climbs west from x = -18 to -28 on z = -82.5, one lane wide, and so is its run-up.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Troubles, VehicleResetPlaces,
    ::testing::Values(
        //      name                       scene   vehicle, level; put at         yaw, roll; expected              yaw, tolerance
        Trouble{"CarOnItsRoof",            Kind::Car,  1, 1, {-250, 1.0f, -202.5f},   90, 180, {-254, 0.0f, -202.5f},   90, 1.5f},
        Trouble{"CarSpunOffTheRoad",       Kind::Car,  1, 1, {-250, 0.3f, -212},     145,   0, {-254, 0.0f, -202.5f},   90, 1.5f},
        Trouble{"CarHungOverTheRampEdge",  Kind::Car,  2, 1, {-24, 1.0f, -85.8f},    270,  30, {-20, 0.25f, -82.5f},   270, 1.5f},
        Trouble{"CarOffTheRunUpToTheRamp", Kind::Car,  1, 1, {-12, 0.3f, -77},       250,   0, {-8, 0.0f, -82.5f},     270, 1.5f},
        Trouble{"TruckOnItsSide",          Kind::Car,  1, 2, {500, 1.5f, -230},        0,  90, {502.5f, 0.0f, -234},     0, 1.5f},
        Trouble{"TankerOnItsSide",         Kind::Car,  2, 4, {-500, 1.5f, -200},     270,  90, {-496, 0.0f, -197.5f},  270, 1.5f},
        Trouble{"BikeLyingOnTheAvenue",    Kind::Bike, 1, 1, {-250, 0.5f, -202.5f},   90,  90, {-254, 0.0f, -202.5f},   90, 1.5f}),
    [](const ::testing::TestParamInfo<Trouble>& info) { return std::string(info.param.name); });
// clang-format on

TEST(VehicleReset, TheCountdownRunsOnThroughAReset) {
    ResetScene s;
    ASSERT_TRUE(s.g.load(Kind::Car, 1, 1));
    s.g.run(8.0); // past the objective's typing: the countdown is running
    game::Timer* timer = s.timer();
    ASSERT_NE(timer, nullptr);
    const auto left = [&] { return timer->LevelTime[0] * 60.0f + timer->sec; };
    const float before = left();
    s.pose({-250, 1.0f, -202.5f}, yawRollPitch(90, 180), 0.5);
    s.pressReset();
    s.g.run(1.0);
    EXPECT_NEAR(before - left(), 1.6f, 0.1f) << "neither restarted nor stopped";
}

TEST(VehicleReset, AResetNextToTrafficIsNotFailedAndTheGraceOnlyFollowsAReset) {
    ResetScene s;
    ASSERT_TRUE(s.g.load(Kind::Car, 1, 1));
    s.g.run(0.5);
    eng::GameObject* traffic = nullptr;
    for (eng::GameObject* t : s.g.tagged("Traffic"))
        if (t->getComponent<eng::Rigidbody>() && !traffic)
            traffic = t;
    ASSERT_NE(traffic, nullptr);

    // Turned over right beside a traffic car: the reset picks a place clear of it.
    const glm::vec3 near = traffic->transform().position() + traffic->transform().right() * 6.0f;
    s.pose(near + glm::vec3(0, 1.0f, 0), yawRollPitch(90, 180), 0.3);
    s.pressReset();
    EXPECT_GT(s.nearestTraffic(s.player()->transform().position()), 14.0f);

    // Traffic running into it within the grace does not fail the level...
    s.g.teleport(*s.player(), traffic->transform(), 0.5f);
    s.g.run(2.0);
    EXPECT_FALSE(s.g.active("HudCanvas/Fail_panel")) << "inside the grace";
    // ...but once the grace has run out a contact fails it as ever.
    s.g.run(2.0);
    s.g.teleport(*s.player(), s.g.find("HudCanvas")->transform(), 0.0f); // well away
    s.pose({-250, 0.3f, -202.5f}, yawRollPitch(90, 0), 0.5);
    s.g.teleport(*s.player(), traffic->transform(), 0.5f);
    s.g.run(1.5);
    EXPECT_TRUE(s.g.active("HudCanvas/Fail_panel")) << "the grace lapsed";
}

TEST(VehicleReset, NeverSetsTheVehicleDownInTheParkingVolume) {
    ResetScene s;
    ASSERT_TRUE(s.g.load(Kind::Car, 1, 1));
    s.g.run(0.5);
    const eng::Ref<eng::GameObject> car(s.player());
    // Turned over in the deck A bay, facing out: behind it lies nothing but the bay.
    s.pose({-34, 2.2f, -82.5f}, yawRollPitch(90, 180), 0.5);
    s.pressReset();
    s.g.run(6.0); // longer than the parking bar takes to fill
    ASSERT_TRUE(car) << "the first stage did not begin";
    EXPECT_GT(planar(car->transform().position(), {-34, 0, -82.5f}), 9.0f);
    EXPECT_GT(car->transform().up().y, 0.97f);
}

TEST(VehicleReset, TheCargoPlaneGoesBackToItsStartOnTheRunwayAtRest) {
    ResetScene s;
    ASSERT_TRUE(s.g.load(Kind::Car, 1, 5));
    s.g.run(0.5);
    eng::GameObject* plane = s.player();
    ASSERT_NE(plane, nullptr);
    const glm::vec3 start = plane->transform().position();
    s.pose({-300, 3.0f, 320}, yawRollPitch(60, 100), 0.5);
    s.pressReset();
    s.g.run(1.0);
    EXPECT_LT(planar(plane->transform().position(), start), 1.0f);
    EXPECT_GT(plane->transform().up().y, 0.97f);
    EXPECT_GT(glm::dot(plane->transform().forward(), glm::vec3(1, 0, 0)), 0.98f);
    EXPECT_LT(glm::length(plane->getComponent<eng::Rigidbody>()->velocity()), 0.5f);
}

TEST(ResetOffer, ComesUpForAVehicleTurnedOverOrStuckAndGoesWithTheReset) {
    ResetScene s;
    ASSERT_TRUE(s.g.load(Kind::Car, 1, 1));
    s.g.run(0.5);
    EXPECT_FALSE(s.g.active(kPrompt));

    s.pose({-250, 1.0f, -202.5f}, yawRollPitch(90, 180), 0.5);
    EXPECT_FALSE(s.g.active(kPrompt)) << "not for a moment's tumble";
    s.g.run(1.0);
    EXPECT_TRUE(s.g.active(kPrompt)) << "turned over";
    s.pressReset();
    EXPECT_FALSE(s.g.active(kPrompt)) << "gone with the reset";

    // Nose against the east fence with the accelerator held: stuck.
    auto* input = s.g.engine.service<eng::Input>();
    s.pose({997, 0.2f, 0}, yawRollPitch(90, 0), 0.5);
    input->injectKey("up", true);
    s.g.run(2.0);
    EXPECT_FALSE(s.g.active(kPrompt)) << "not before a few seconds";
    s.g.run(2.0);
    EXPECT_TRUE(s.g.active(kPrompt)) << "stuck with the throttle held";
    input->injectKey("up", false);
    // Backing away is moving again: the offer goes without a reset.
    input->injectKey("down", true);
    s.g.run(3.0);
    input->injectKey("down", false);
    EXPECT_FALSE(s.g.active(kPrompt));

    // Waiting at rest with no pedal is not being stuck.
    s.pose({-250, 0.2f, -202.5f}, yawRollPitch(90, 0), 6.0);
    EXPECT_FALSE(s.g.active(kPrompt));
}

TEST(VehicleReset, TheButtonResetsAndTheKeyRestsWhilePaused) {
    ResetScene s;
    ASSERT_TRUE(s.g.load(Kind::Car, 1, 1));
    s.g.run(0.5);
    eng::GameObject* button = s.g.find(kButton);
    ASSERT_NE(button, nullptr);
    s.pose({-250, 1.0f, -202.5f}, yawRollPitch(90, 180), 0.5);
    ASSERT_TRUE(button->getComponent<eng::Button>()->click());
    s.g.run(0.5);
    EXPECT_EQ(s.reset().resets(), 1);
    EXPECT_GT(s.player()->transform().up().y, 0.97f);

    s.g.find("HudCanvas")->getComponent<game::GamePlay>()->GamePause_function();
    s.pressReset();
    EXPECT_EQ(s.reset().resets(), 1) << "no reset from the pause panel";
}

} // namespace
} // namespace scenetest
