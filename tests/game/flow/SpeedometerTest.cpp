/*
 * Checks the speed readout, first the conversion to text alone and then the component in a scene
 * with physics. The component looks for the object tagged as the player, reads the speed of its
 * body over the ground and writes it in km/h, and it hides the readout while there is no such
 * body. The scene tests add and remove vehicles between frames, so a frame has to run before each
 * result can be read.
 */
#include "../../fixtures/flow/FlowEngine.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/Speedometer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using flowtest::FlowEngine;

namespace {

TEST(SpeedometerText, WholeKilometresPerHourNeverNegative) {
    struct Case {
        float metresPerSecond;
        const char* text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{0.0f, "0"}, Case{0.1f, "0"}, Case{10.0f, "36"}, Case{27.78f, "100"},
                          Case{-5.0f, "0"}, Case{nan, "0"}})
        EXPECT_EQ(game::Speedometer::speedText(c.metresPerSecond), c.text) << c.metresPerSecond;
}

class SpeedometerTest : public ::testing::Test {
  protected:
    // The physics types and the world are in place before the scene is built, ready for the bodies
    // that player() adds later.
    SpeedometerTest() {
        eng::registerPhysicsTypes(f.engine.registry());
        eng::PhysicsWorld::install(f.engine);
        f.build([&] {
            eng::GameObject* host = f.object("Speedometer");
            readout = f.object("Readout", host, false);
            value = f.add<eng::Text>(*f.object("Value", readout));
            meter = f.add<game::Speedometer>(*host);
            meter->readout = readout;
            meter->value = value;
        });
    }
    // A vehicle tagged as the player's, moving at this velocity (with or without a body).
    eng::GameObject* player(glm::vec3 velocity, bool withBody = true) {
        eng::GameObject* go = f.object("Vehicle");
        go->setTag("Player");
        if (withBody) {
            auto* rb = f.add<eng::Rigidbody>(*go);
            // A frame runs before the velocity is set, so the caller has to run another before the
            // readout can show it.
            f.frames(1);
            rb->setVelocity(velocity);
        }
        return go;
    }

    FlowEngine f;
    eng::GameObject* readout = nullptr;
    eng::Text* value = nullptr;
    game::Speedometer* meter = nullptr;
};

TEST_F(SpeedometerTest, ShowsTheLivePlayersGroundSpeedAndFollowsASwap) {
    f.frames(1);
    EXPECT_FALSE(readout->activeSelf()) << "no vehicle yet";

    // 10 m/s forward while falling: only the speed over the ground counts.
    eng::GameObject* first = player({6.0f, -4.0f, 8.0f});
    // The ground speed is the root of 6² + 8², which is 10 m/s or 36 km/h; with the fall counted
    // in it would be nearly 39.
    f.frames(1);
    EXPECT_TRUE(readout->activeSelf());
    EXPECT_EQ(value->text, "36");

    // The old vehicle goes before the new one comes, so the readout has to hide and then find the
    // next player by itself.
    f.engine.destroy(first);
    f.frames(2);
    EXPECT_FALSE(readout->activeSelf()) << "between the vehicles";

    player({0.0f, 0.0f, 5.0f});
    f.frames(1);
    EXPECT_TRUE(readout->activeSelf());
    EXPECT_EQ(value->text, "18") << "reads the new vehicle";
}

// Without a body there is no speed to read, and the readout stays hidden instead of showing 0.
TEST_F(SpeedometerTest, APlayerWithoutABodyIsNotRead) {
    player({}, false);
    f.frames(2);
    EXPECT_FALSE(readout->activeSelf());
}

} // namespace
