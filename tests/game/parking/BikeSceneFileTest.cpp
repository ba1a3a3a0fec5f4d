// A small motorbike scene written as a scene file (tests/fixtures/bike): every field of the
// level setup, the parking point and the parking zone filled by name, real trigger volumes
// and bodies on the physics world, and the bike ridden through level 1.
#include "../../fixtures/SceneFileTest.h"

#include "game/parking/Bike_Parking.h"
#include "game/vehicles/BikeCameraAdditions.h"
#include "game/vehicles/CarRigAdditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

namespace {

// Fixes what the bike levels share (scene name, mode, the store key of the bike number and timed
// play), so that a test passes just the bike and the level.
class BikeSceneFileTest : public scenefiletest::SceneFileTest {
  protected:
    void SetUp() override { install("bike"); }
    // Callers assert on the result, because the lookups that follow are dereferenced without a
    // check.
    bool load(int bike, int level) {
        return loadLevel("BikeRide", "bike", keys::Bike_number, bike, level, "time");
    }
};

// One row of the level table: the choice made, the names expected from players() after loading,
// and the marker the parking point should have moved to.
struct Level {
    int bike;
    int level;
    std::vector<std::string> players;
    int marker; // where the parking point stands after the first frame; -1: its scene place
};
// GoogleTest prints a parameter through this operator, so a failing row is named by bike and level
// instead of by its raw bytes.
std::ostream& operator<<(std::ostream& os, const Level& c) {
    return os << "bike " << c.bike << " level " << c.level;
}
class BikeSceneFileLevels : public BikeSceneFileTest,
                            public ::testing::WithParamInterface<Level> {};

TEST_P(BikeSceneFileLevels, LoadsTheLevelsVehicleAndParkingPoint) {
    const Level& c = GetParam();
    // The last log entry is read when the assertion fails and not otherwise, so an empty log does
    // no harm on a successful load.
    ASSERT_TRUE(load(c.bike, c.level)) << engine.log().entries().back().text;
    EXPECT_EQ(players(), c.players);
    const eng::Transform& point = find("Parking_Point")->transform();
    if (c.marker >= 0) {
        const eng::Transform& m = find("parkingPostion_" + std::to_string(c.marker))->transform();
        EXPECT_EQ(point.position(), m.position());
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1 rather than the components with each other.
        EXPECT_NEAR(std::abs(glm::dot(point.rotation(), m.rotation())), 1.0f, 1e-6f);
    } else {
        EXPECT_EQ(point.position(), glm::vec3(0.0f));
    }
    // The level-4 log line is the zone's own; nothing else is reported.
    EXPECT_EQ(errors(), c.level == 4 ? std::vector<std::string>{"4"} : std::vector<std::string>{});
    EXPECT_EQ(game::Bike_Parking::instance(engine).get(),
              find("Parking_Point")->getComponent<game::Bike_Parking>());
}
// Both bikes share the vehicle on levels 2, 4 and 5 and ride their own on 1, 3 and 6. Marker 0 is
// missing here because level 1 moves the point there later, for its second bay.
INSTANTIATE_TEST_SUITE_P(Levels, BikeSceneFileLevels,
                         ::testing::Values(Level{1, 1, {"Bike1"}, -1}, Level{2, 1, {"Bike2"}, -1},
                                           Level{1, 2, {"Truck"}, 1}, Level{2, 2, {"Truck"}, 1},
                                           Level{1, 3, {"Bike1"}, 2}, Level{2, 3, {"Bike2"}, 2},
                                           Level{1, 4, {"OilTruck"}, 4},
                                           Level{2, 4, {"OilTruck"}, 4},
                                           Level{1, 5, {"CargoPlane"}, 5},
                                           Level{2, 5, {"CargoPlane"}, 5},
                                           Level{1, 6, {"Bike1"}, 6}, Level{2, 6, {"Bike2"}, 6}));

TEST_F(BikeSceneFileTest, LevelOneIsRiddenToItsCompletePanel) {
    ASSERT_TRUE(load(1, 1));
    eng::GameObject* bar = find("Canvas/Parking_bar");
    // Parking takes four seconds of standing still. This stops just short of it, and the next 0.2
    // seconds carry the clock to 4.1, past the swap.
    run(3.9);
    EXPECT_TRUE(bar->activeSelf()) << "the bike stands in the first bay";
    EXPECT_EQ(players(), std::vector<std::string>{"Bike1"});
    run(0.2);
    EXPECT_EQ(players(), std::vector<std::string>{}) << "four seconds: swapped for a dummy";
    // The fresh bike comes one second after the swap, at about 5.0; the clock now reads 5.1.
    run(1.0);
    EXPECT_EQ(players(), std::vector<std::string>{"FreshBike1"});
    EXPECT_EQ(find("Parking_Point")->transform().position(),
              find("parkingPostion_0")->transform().position());
    // The second bay needs another four seconds from about 5.0, so the level ends near 9.0 and the
    // clock stands at 9.3.
    run(4.2);
    EXPECT_TRUE(find("Canvas/Complete_panel")->activeSelf());
    EXPECT_EQ(engine.settings().getInt(keys::Game_coins), 1000);
    EXPECT_EQ(engine.settings().getInt(keys::bike_one_level), 1);
    // Looked at after the swap, since the bike the camera followed at the start no longer exists.
    auto* chase = game::BikeCameraAdditions::instance(engine).get();
    ASSERT_NE(chase, nullptr);
    ASSERT_NE(chase->target.get(), nullptr);
    EXPECT_EQ(chase->target->gameObject().name(), "FreshBike1")
        << "the camera follows the fresh bike";
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(BikeSceneFileTest, LevelFourIsDrivenInTheOilTruckAndCompletesWhenTheDoorCloses) {
    ASSERT_TRUE(load(2, 4));
    EXPECT_EQ(find("Main_Camera"), nullptr) << "the truck's level has no chase camera";
    // Just past the four seconds of parking. The coins are due at this point, while the panel
    // waits for the door.
    run(4.1);
    EXPECT_EQ(engine.settings().getInt(keys::Game_coins), 4000) << "paid at the parking";
    EXPECT_FALSE(find("Canvas/Complete_panel")->activeSelf());
    auto* rig = game::CarRigAdditions::instance(engine).get();
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->rig().view(), kits::CameraView::Chase) << "the view changed at the parking";
    // The door closes three seconds after the parking, at about 7.0, and the clock reaches 7.1.
    run(3.0);
    EXPECT_TRUE(find("Canvas/Complete_panel")->activeSelf());
    // One, not four: progress starts at 0 and a completion adds a single step, whichever level was
    // played.
    EXPECT_EQ(engine.settings().getInt(keys::bike_two_level), 1);
    EXPECT_EQ(errors(), (std::vector<std::string>{"4", "door close"}));
}

TEST_F(BikeSceneFileTest, LevelFiveIsCompletedByFlyingTheCargoPlaneIntoTheLandingZone) {
    ASSERT_TRUE(load(2, 5));
    eng::GameObject* plane = engine.findWithTag("Player");
    ASSERT_NE(plane, nullptr);
    // Half a second at its starting place must complete nothing, so the panel seen later can be
    // put down to the move.
    run(0.5);
    EXPECT_FALSE(find("Canvas/Complete_panel")->activeSelf());
    // The plane is placed two units above the marker instead of being flown there. The short run
    // afterwards lets the physics world notice that it has entered the zone.
    plane->transform().setPosition(find("parkingPostion_5")->transform().position() +
                                   glm::vec3(0, 2, 0));
    run(0.1);
    EXPECT_TRUE(find("Canvas/Complete_panel")->activeSelf());
    EXPECT_EQ(engine.settings().getInt(keys::Game_coins), 0);
    // A landing takes the same single step from 0 as a parking does, although it pays no coins.
    EXPECT_EQ(engine.settings().getInt(keys::bike_two_level), 1);
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

} // namespace
