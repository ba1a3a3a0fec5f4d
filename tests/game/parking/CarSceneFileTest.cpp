// A small car scene written as a scene file (tests/fixtures/car): every field of the level
// setup, the parking point, the parking zone, traffic, planes and the camera additions filled
// by name, real trigger volumes and bodies on the physics world, and levels played through.
// Each vehicle template stands on its level's target, so it parks by standing still.
#include "../../fixtures/SceneFileTest.h"

#include "engine/physics/Animation.h"
#include "engine/ui/Slider.h"
#include "game/parking/Parking_fristCar.h"
#include "game/vehicles/AeroplaneUserControl4Axis.h"
#include "game/vehicles/CarRigAdditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

namespace {

using scenefiletest::Names;

// Holds the arguments common to the car levels and short readers for the results. The readers look
// things up in the running engine, so they are of use after a successful load.
class CarSceneFileTest : public scenefiletest::SceneFileTest {
  protected:
    void SetUp() override { install("car"); }
    // Timed play is the default because free play takes no progress step, and the tests here check
    // that step.
    bool load(int car, int level, const char* freeTime = "time") {
        return loadLevel("CarDrive", "car", keys::Car_number, car, level, freeTime);
    }
    bool completed() { return find("Canvas/Complete_panel")->activeSelf(); }
    int coins() { return engine.settings().getInt(keys::Game_coins); }
    // Compares for exact equality, as the point is expected to take over the marker's position
    // unchanged. Both objects must exist, since neither lookup is checked for null.
    void expectPointAt(const std::string& marker) {
        const eng::Transform& p = find("Parking_Point")->transform();
        const eng::Transform& m = find(marker)->transform();
        EXPECT_EQ(p.position(), m.position()) << marker;
    }
};

struct Level {
    int car;
    int level;
    Names players;
    const char* point; // where the parking point stands after the first frame; null: its place
};
// Lets GoogleTest name a failing row by car and level.
std::ostream& operator<<(std::ostream& os, const Level& c) { return os << "car " << c.car << " level " << c.level; }
class CarSceneFileLevels : public CarSceneFileTest, public ::testing::WithParamInterface<Level> {};

TEST_P(CarSceneFileLevels, LoadsTheLevelsVehicleAndParkingPoint) {
    const Level& c = GetParam();
    ASSERT_TRUE(load(c.car, c.level)) << engine.log().entries().back().text;
    EXPECT_EQ(players(), c.players);
    if (c.point)
        expectPointAt(c.point);
    else
        EXPECT_EQ(find("Parking_Point")->transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(errors(), Names{});
    EXPECT_EQ(game::Parking_fristCar::instance(engine).get(),
              find("Parking_Point")->getComponent<game::Parking_fristCar>());
    // The bus stands for the traffic as a whole: it is expected on levels 1 to 5 and must be gone
    // on level 6.
    const bool traffic = find("Bus") != nullptr;
    EXPECT_EQ(traffic, c.level != 6);
}
// Levels 4 and 5 give both cars the same oil truck or cargo plane; on the other levels each car
// number has its own vehicle. Level 1 has no marker because the point keeps its scene place until
// the first stage is over.
INSTANTIATE_TEST_SUITE_P(
    Levels, CarSceneFileLevels,
    ::testing::Values(Level{1, 1, {"Car1"}, nullptr}, Level{2, 1, {"Car2"}, nullptr},
                      Level{1, 2, {"Truck1"}, "All_Postions_1"}, Level{2, 2, {"Truck2"}, "All_Postions_1"},
                      Level{1, 3, {"AirportCar1"}, "AirportPostion1"}, Level{2, 3, {"AirportCar2"}, "AirportPostion1"},
                      Level{1, 4, {"OilTruck"}, "Airport_OilPostion"}, Level{2, 4, {"OilTruck"}, "Airport_OilPostion"},
                      Level{1, 5, {"CargoPlane"}, "port_Landing_0"}, Level{2, 5, {"CargoPlane"}, "port_Landing_0"},
                      Level{1, 6, {"PortCar1"}, "port_Landing_1"}, Level{2, 6, {"PortCar2"}, "port_Landing_1"}));

TEST_F(CarSceneFileTest, LevelOneIsDrivenToItsCompletePanelInTwoStages) {
    ASSERT_TRUE(load(1, 1));
    // A tenth of a second short of the four that a parking takes, so the bar is showing but the
    // car has not been swapped yet.
    run(3.9);
    EXPECT_TRUE(find("Canvas/parking_bar")->activeSelf()) << "the car stands in the first bay";
    EXPECT_EQ(players(), Names{"Car1"});
    run(0.2);
    EXPECT_EQ(players(), Names{}) << "four seconds: swapped for a dummy";
    // Carries the clock to 5.1, just past the second that separates the swap from the fresh car.
    run(1.0);
    EXPECT_EQ(players(), Names{"FreshCar1"});
    expectPointAt("All_Postions_0");
    auto* rig = game::CarRigAdditions::instance(engine).get();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->rig().target.get(), nullptr);
    EXPECT_EQ(rig->rig().target->gameObject().name(), "FreshCar1") << "the camera follows the fresh car";
    // The second parking runs from about 5.0 to 9.0, so at 9.3 the level must be complete.
    run(4.2);
    EXPECT_TRUE(completed());
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(engine.settings().getInt(keys::car_one_level), 1);
    EXPECT_EQ(errors(), Names{});
}

TEST_F(CarSceneFileTest, LevelThreeEndsWithTheCargoDoorClosing) {
    ASSERT_TRUE(load(2, 3));
    // Four seconds of parking and one of waiting for the fresh car, with 0.2 to spare.
    run(5.2);
    EXPECT_EQ(players(), Names{"AirportFresh2"});
    expectPointAt("All_Postions_2");
    // The second parking ends near 9.0. At 9.3 the coins are in, but the door has not closed.
    run(4.1);
    EXPECT_EQ(coins(), 3000) << "paid at the parking";
    EXPECT_FALSE(completed());
    // The door follows the parking by three seconds, at about 12.0, and the clock reaches 12.3.
    run(3.0);
    EXPECT_TRUE(completed());
    EXPECT_TRUE(find("cargo_plane")->getComponent<eng::Animation>()->enabled());
    EXPECT_EQ(engine.settings().getInt(keys::car_two_level), 1);
    // The first line is logged at car 2's second parking, the other when the door closes three
    // seconds later.
    EXPECT_EQ(errors(), (Names{"this is runing", "door close"}));
}

TEST_F(CarSceneFileTest, LevelFourChangesTheViewAndCompletesThreeSecondsLater) {
    ASSERT_TRUE(load(1, 4));
    auto* rig = game::CarRigAdditions::instance(engine).get();
    ASSERT_NE(rig, nullptr);
    // Checked before the parking, while the chase view these two values belong to is still in use.
    EXPECT_EQ(rig->rig().chaseDistance, 6.0f);
    EXPECT_EQ(rig->rig().chaseHeight, 3.0f);
    run(4.1);
    EXPECT_EQ(coins(), 4000);
    EXPECT_NE(rig->rig().view(), kits::CameraView::Chase);
    // From 4.1 to 7.1, which takes in the door closing three seconds after the parking at about
    // 4.0.
    run(3.0);
    EXPECT_TRUE(completed());
    EXPECT_EQ(errors(), Names{"door close"});
}

TEST_F(CarSceneFileTest, LevelFiveIsLandedAtThePort) {
    ASSERT_TRUE(load(2, 5));
    auto* plane = engine.findWithTag("Player");
    ASSERT_NE(plane, nullptr);
    auto* control = plane->getComponent<game::AeroplaneUserControl4Axis>();
    ASSERT_NE(control, nullptr);
    // The plane's control must hold the very slider that stands in the canvas, so pointers are
    // compared and not values.
    EXPECT_EQ(control->throtleInput.get(), find("Canvas/CargoPlane_slider")->getComponent<eng::Slider>());
    EXPECT_TRUE(find("CargoPlane_cam")->activeSelf());
    EXPECT_EQ(find("Kit_Camera"), nullptr) << "the car camera gave way to the plane's";
    // Shows that loading and waiting do not complete the level by themselves, before the plane is
    // moved.
    run(0.5);
    EXPECT_FALSE(completed());
    // Set down just above the landing marker; the following tenth of a second lets the trigger
    // volume report the entry.
    plane->transform().setPosition(find("port_Landing_0")->transform().position() + glm::vec3(0, 2, 0));
    run(0.1);
    EXPECT_TRUE(completed());
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(engine.settings().getInt(keys::car_two_level), 1);
    EXPECT_EQ(errors(), Names{});
}

TEST_F(CarSceneFileTest, LevelSixParksTwiceAtThePortWithoutTraffic) {
    ASSERT_TRUE(load(2, 6));
    EXPECT_NE(engine.findWithTag("dumycar"), nullptr);
    run(5.2);
    EXPECT_EQ(players(), Names{"PortFresh2"});
    expectPointAt("port_Landing_2");
    // The second parking ends near 9.0 and the clock reads 9.4. Level 6 has no door to wait for,
    // so the panel is already up.
    run(4.2);
    EXPECT_TRUE(completed());
    EXPECT_EQ(coins(), 10000);
    EXPECT_EQ(errors(), Names{});
}

} // namespace
