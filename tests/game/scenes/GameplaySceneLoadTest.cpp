// Each level of each vehicle, started from the real scene files the way the menu starts it:
// the right vehicle at its start, the control set and camera for that vehicle, the parking
// point on the level's first target at the level's size, the level's props and traffic, and
// no error in the log besides the game's own texts.
#include "GameplayScene.h"

#include "engine/physics/Animation.h"
#include "game/minimap/MapCanvasController.h"
#include "game/minimap/MapMarker.h"
#include "kits/bike/BikeController.h"
#include "kits/bike/BikeControls.h"
#include "kits/car/CarControls.h"
#include "kits/car/CarVehicle.h"
#include "kits/plane/FlightModel.h"

#include <map>
#include <ostream>

namespace scenetest {
namespace {

enum class State { Active, Inactive, Gone };

// What the level should look like a moment after it has loaded.
struct Expected {
    std::string player; // the vehicle's template name
    std::string start;  // its start marker
    std::string camera; // the camera drawn on top
    std::string target; // where the parking point stands
    glm::vec3 scale;    // the parking point's scale
    float radar;        // the radar's range
    int dummies;        // objects tagged "dumycar" already standing
    std::map<std::string, State> props;
};

const char* kStarts[] = {"",         "Start_L1",          "Start_L2_Truck",
                         "Start_L3", "Start_L4_OilTruck", "Start_L5_CargoPlane",
                         "Start_L6"};
const float kRadar[] = {0, 700, 800, 400, 1000, 2000, 1000};

std::string roadVehicle(const Case& c) {
    switch (c.level) {
    case 2:
        return "Truck";
    case 4:
        return "OilTruck";
    case 5:
        return "CargoPlane";
    default:
        return (c.kind == Kind::Car ? "Car" : "Bike") + std::to_string(c.vehicle);
    }
}

Expected expectedCar(const Case& c) {
    Expected e{roadVehicle(c),
               kStarts[c.level],
               c.level == 5 ? "CargoPlane_cam" : "Kit_Camera",
               "",
               {30, 500, 60},
               kRadar[c.level],
               c.level == 6 ? 1 : 0,
               {}};
    e.props["Dumy_CargoPlane_0"] = c.level == 5 ? State::Gone : State::Active;
    e.props["Dumy_CargoPlane_1"] = c.level == 6 ? State::Active : State::Inactive;
    e.props["Kit_Canvas"] = c.level == 5 ? State::Inactive : State::Active;
    e.props["PlaneControls/CargoPlane_slider"] = c.level == 5 ? State::Active : State::Inactive;
    switch (c.level) {
    case 1:
        e.target = "Level1_FirstTarget";
        e.props["Ramp1"] = State::Active;
        e.props["Ramp2"] = State::Inactive;
        e.props["dumyTruck_0"] = State::Active;
        break;
    case 2:
        e.target = "All_Postions_1";
        e.scale = {50, 1000, 200};
        e.props["dumyTruck_0"] = State::Gone;
        break;
    case 3:
        e.target = "AirportPostion1";
        e.props["dumyTruck_1"] = State::Active;
        e.props["AirpotRamp1"] = State::Active;
        e.props["AirpotRamp2"] = State::Inactive;
        e.props["Dumy_CargoPlane_0/ClosedDoor"] = State::Inactive;
        break;
    case 4:
        e.target = "Airport_OilPostion";
        e.scale = {50, 1000, 200};
        e.props["AirpotRamp2"] = State::Gone;
        e.props["Dumy_CargoPlane_0/ClosedDoor"] = State::Active;
        break;
    case 5:
        e.target = "port_Landing_0";
        e.scale = {160, 2000, 600};
        e.props["Kit_Camera"] = State::Gone;
        e.props["maincamera"] = State::Gone;
        break;
    case 6:
        e.target = "port_Landing_1";
        break;
    }
    return e;
}

Expected expectedBike(const Case& c) {
    const bool riding = c.level == 1 || c.level == 3 || c.level == 6;
    Expected e{roadVehicle(c),
               kStarts[c.level],
               riding ? "Main_Camera" : (c.level == 5 ? "Cargo_cam" : "Kit_camera"),
               "",
               {30, 500, 50},
               kRadar[c.level],
               c.level == 3 || c.level == 6 ? 1 : 0,
               {}};
    e.props["bike_control"] = riding ? State::Active : State::Inactive;
    e.props["Kit_control"] = c.level == 2 || c.level == 4 ? State::Active : State::Inactive;
    e.props["PlaneControls/Plan_slider"] = c.level == 5 ? State::Active : State::Inactive;
    e.props["cargo_dumy"] = c.level == 5 ? State::Gone : State::Active;
    e.props["port_plane"] = c.level == 5 ? State::Gone : State::Active;
    switch (c.level) {
    case 1:
        e.target = "Level1_FirstTarget";
        e.props["RampDeckA"] = State::Active;
        e.props["RampDeckB"] = State::Active;
        break;
    case 2:
        e.target = "parkingPostion_1";
        e.scale = {50, 1000, 200};
        e.props["Dumy_truck_0"] = State::Inactive;
        break;
    case 3:
        e.target = "parkingPostion_2";
        e.props["Dumy_truck_1"] = State::Active;
        e.props["Cargoramp"] = State::Active;
        break;
    case 4:
        e.target = "parkingPostion_4";
        e.scale = {50, 1050, 200};
        e.props["Main_Camera"] = State::Gone;
        e.props["Cargoramp"] = State::Gone;
        e.props["cargo_dumy/ClosedDoor"] = State::Active;
        break;
    case 5:
        e.target = "parkingPostion_5";
        e.scale = {200, 4000, 800};
        e.props["Main_Camera"] = State::Inactive;
        break;
    case 6:
        e.target = "parkingPostion_6";
        e.scale = {30, 500, 80};
        break;
    }
    return e;
}

const char* stateName(State s) {
    return s == State::Active ? "active" : s == State::Inactive ? "inactive" : "gone";
}

class GameplaySceneLoad : public ::testing::TestWithParam<Case> {
  protected:
    GameplayEngine g;
};

TEST_P(GameplaySceneLoad, StartsTheLevelWithItsVehicleControlsCameraAndTarget) {
    const Case c = GetParam();
    ASSERT_TRUE(g.load(c.kind, c.vehicle, c.level));
    g.run(0.5);
    const Expected e = c.kind == Kind::Car ? expectedCar(c) : expectedBike(c);

    // The one vehicle the player drives, of the right kind, where the level starts.
    const auto players = g.tagged("Player");
    ASSERT_EQ(players.size(), 1u);
    eng::GameObject& player = *players[0];
    EXPECT_EQ(player.name(), e.player);
    const bool plane = e.player == "CargoPlane";
    const bool bike = e.player.starts_with("Bike");
    const bool car = !plane && !bike;
    EXPECT_EQ(player.getComponent<kits::CarVehicle>() != nullptr, car);
    EXPECT_EQ(player.getComponent<kits::BikeController>() != nullptr, bike);
    EXPECT_EQ(player.getComponent<kits::FlightModel>() != nullptr, plane);
    eng::GameObject* start = g.find("AirportTargets/Starts/" + e.start);
    ASSERT_NE(start, nullptr);
    EXPECT_LT(planar(player.transform().position(), start->transform().position()), 1.0f);
    EXPECT_LT(player.transform().position().y, 2.0f) << "standing on the ground, not dropped";

    // The controls the vehicle is driven with, and nothing else.
    kits::CarControls* carSet = kits::CarControls::active(g.engine);
    kits::BikeControls* bikeSet = kits::BikeControls::active(g.engine);
    EXPECT_EQ(carSet != nullptr, car);
    EXPECT_EQ(bikeSet != nullptr, bike);
    // The buttons that tune a set of controls, only beside it.
    EXPECT_EQ(g.active("HudCanvas/Gameplay_panel/Control_scheme"), car);
    EXPECT_EQ(g.active("HudCanvas/Gameplay_panel/Calibrate_button"), plane);

    // The camera on top follows the vehicle.
    eng::GameObject* camera = topCamera(g.engine);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->name(), e.camera);
    EXPECT_EQ(cameraTarget(*camera), &player.transform());

    // The parking point on the level's first target, at the level's size, on the radar.
    eng::GameObject* point = g.find("Parking_Point");
    eng::GameObject* target = g.find("AirportTargets/" + e.target);
    ASSERT_NE(point, nullptr);
    ASSERT_NE(target, nullptr);
    EXPECT_LT(glm::distance(point->transform().position(), target->transform().position()), 1e-3f);
    EXPECT_LT(glm::distance(point->transform().localScale(), e.scale), 1e-3f);
    auto* marker = point->getComponent<game::MapMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->enabled());
    auto* radar = game::MapCanvasController::Instance(g.engine);
    ASSERT_NE(radar, nullptr);
    EXPECT_FLOAT_EQ(radar->radarDistance, e.radar);

    for (const auto& [path, want] : e.props) {
        const State got = g.gone(path)     ? State::Gone
                          : g.active(path) ? State::Active
                                           : State::Inactive;
        EXPECT_EQ(got, want) << path << " is " << stateName(got) << ", wanted " << stateName(want);
    }
    EXPECT_EQ(g.tagged("dumycar").size(), static_cast<std::size_t>(e.dummies));
    EXPECT_EQ(g.tagged("Traffic").empty(), c.level == 6) << "traffic on every level but 6";
    EXPECT_TRUE(g.active("DeparturePlane"));

    // The plane at the cargo stand closes at the start of level 4; elsewhere it stands open.
    auto cargo = g.tagged("cargo");
    if (c.level != 5) {
        ASSERT_EQ(cargo.size(), 1u);
        auto* closing = cargo[0]->getComponent<eng::Animation>();
        ASSERT_NE(closing, nullptr);
        EXPECT_EQ(closing->enabled(), c.level == 4);
    }

    EXPECT_TRUE(g.strayErrors().empty()) << ::testing::PrintToString(g.strayErrors());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, GameplaySceneLoad, ::testing::ValuesIn(allCases()), caseName);

} // namespace
} // namespace scenetest
