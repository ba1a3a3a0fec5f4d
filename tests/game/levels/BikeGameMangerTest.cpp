/*
 * Checks how the bike mode's level setup prepares a scene: which vehicle it creates for the chosen
 * bike and level, and in what order it switches cameras, controls and props. The fixture builds
 * the scene with the setup object switched off, attaches a trace, then activates the setup so that
 * its work is recorded as it wakes. The traced events are compared with a list for each level,
 * once after waking and again after the first frame. Further cases cover choices for which nothing
 * may happen, the copies' positions, the cargo animation and the tilt calibration.
 */
#include "../../fixtures/bike/BikeEngine.h"

#include "engine/input/Input.h"
#include "engine/physics/Animation.h"
#include "game/levels/Bike_GameManger.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using biketest::BikeEngine;
using biketest::StepRecorder;
using biketest::StepTrace;
using Events = std::vector<std::string>;

namespace {

class BikeGameMangerTest : public ::testing::Test {
  protected:
    BikeEngine f;
    game::Bike_GameManger* setup = nullptr;
    eng::GameObject* cargo = nullptr;
    eng::Animation* cargoAnimation = nullptr;
    // The recorded scene objects by name, filled by prop() and used to wire the setup's fields.
    std::map<std::string, eng::GameObject*> props;
    // Created late, inside load(), because it must not see the building of the scene.
    std::unique_ptr<StepTrace> trace;

    // The level's scene as it is loaded: the props, with the control set a level would have to
    // switch away from (the bike's on levels 1, 2, 4 and 5, the car kit's on 3 and 6), and the
    // level setup, which is created (woken) after them all.
    void load(int level) {
        const bool bikeSet = level != 3 && level != 6;
        eng::GameObject* host = nullptr;
        f.build([&] {
            prop("Dumy_truck_0", true);
            prop("Dumy_truck_1", false);
            prop("bike_control", bikeSet);
            prop("Main_Camera", bikeSet);
            prop("Kit_camera", !bikeSet);
            prop("Kit_control", !bikeSet);
            prop("Plan_slider", false);
            prop("cargo_dumy", true);
            prop("Cargo_cam", false);
            prop("port_plane", true);
            cargo = f.object("Cargo");
            cargo->setTag("cargo");
            cargoAnimation = f.add<eng::Animation>(*cargo);
            // Disabled, so that the tests can see level 4 enabling it.
            cargoAnimation->setEnabled(false);

            // Built inactive so the setup does not wake before its fields are filled and the trace
            // is listening; load() activates it last.
            host = f.object("Bike_GameManger", nullptr, false);
            setup = f.add<game::Bike_GameManger>(*host);
            auto& g = *setup;
            // Two bikes in each list, every template at a place of its own: x is ten times the
            // bike's number and z differs from list to list. AirportBike2, for instance, stands at
            // 20, 0, 2, so a copy taken from the wrong template would stand in the wrong place.
            for (int i = 1; i <= 2; ++i) {
                const std::string n = std::to_string(i);
                const float x = 10.0f * i;
                g.Bike_Player.push_back(f.vehicleTemplate("Bike" + n, {x, 0, 1}));
                g.Airport_bikePlayer.push_back(f.vehicleTemplate("AirportBike" + n, {x, 0, 2}));
                g.Port_bikePlayer.push_back(f.vehicleTemplate("PortBike" + n, {x, 0, 3}));
                g.Airport_bikeDumy.push_back(
                    f.vehicleTemplate("AirportDummy" + n, {x, 0, 4}, false));
                g.Port_bikeDumy.push_back(f.vehicleTemplate("PortDummy" + n, {x, 0, 5}, false));
            }
            g.truckBike_Player = f.vehicleTemplate("Truck", {0, 0, 6});
            g.Oiltruck_Player = f.vehicleTemplate("OilTruck", {0, 0, 7});
            g.Cargo = cargo;
            g.Dumy_truck = {props["Dumy_truck_0"], props["Dumy_truck_1"]};
            g.Kit_control = props["Kit_control"];
            g.Kit_camera = props["Kit_camera"];
            g.bike_control = props["bike_control"];
            g.Main_Camera = props["Main_Camera"];
            g.Plan_slider = props["Plan_slider"];
            g.cargo_dumy = props["cargo_dumy"];
            g.Cargo_cam = props["Cargo_cam"];
            g.port_plane = props["port_plane"];
        });
        trace = std::make_unique<StepTrace>(f.engine);
        // These two must be watched before the setup is activated, since level 5 destroys them
        // while it wakes.
        trace->watchDestroy(*props["port_plane"]);
        trace->watchDestroy(*props["cargo_dumy"]);
        // This wakes the setup, which does its switching and creating within the call. The sweep
        // that follows brings the trace up to date before a test reads it.
        host->setActive(true);
        trace->sweep();
    }
    // The choice of bike and level has to be stored before load(), because the setup reads it as
    // it wakes.
    void startLevel(int bike, int level) {
        f.chooseBike(bike, level);
        load(level);
    }
    // Gives the object a recorder, so that its being switched on or off appears in the trace under
    // its name.
    void prop(const std::string& name, bool active) {
        eng::GameObject* go = f.object(name, nullptr, active);
        f.add<StepRecorder>(*go);
        props[name] = go;
    }
};

// One choice of bike and level with the events expected for it, in order. In an event "+" means
// switched on, "-" switched off, "*" a copy created and "x" destroyed.
struct Setup {
    int bike;
    int level;
    Events steps;
};
// Lets GoogleTest name a case by its bike and level; without it the struct would be printed as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Setup& c) {
    return os << "bike " << c.bike << " level " << c.level;
}
class BikeLevelSetup : public BikeGameMangerTest, public ::testing::WithParamInterface<Setup> {};

TEST_P(BikeLevelSetup, CreatesTheLevelsVehicleAndSwitchesItsControlsInOrder) {
    startLevel(GetParam().bike, GetParam().level);
    EXPECT_EQ(trace->events, GetParam().steps) << "all of it while the scene is created";
    f.frames(1);
    trace->sweep();
    EXPECT_EQ(trace->events, GetParam().steps) << "nothing more once it starts";
    // The animation belongs to level 4 alone and depends on the first frame having run.
    EXPECT_EQ(cargoAnimation->enabled(), GetParam().level == 4);
    EXPECT_EQ(f.log().count(eng::LogLevel::Error), 0u);
}

// Neither truck level depends on the chosen bike, so one list serves both bikes. Level 2 also
// removes the first dummy truck, which level 4 leaves alone.
const Events kTruck = {"-Dumy_truck_0", "-bike_control", "+Kit_camera",
                       "-Main_Camera",  "+Kit_control",  "*Truck"};
const Events kOilTruck = {"-bike_control", "-Main_Camera", "+Kit_camera", "+Kit_control",
                          "*OilTruck"};
// The car kit's camera is left as the scene has it.
const Events kCargoPlane = {"xport_plane",   "xcargo_dumy",  "*Cargo",
                            "+Cargo_cam",    "+Plan_slider", "-Main_Camera",
                            "-bike_control", "+Kit_control", "-Kit_control"};
// Level 3, where the bike's own controls come back on and the kit's go off before anything is
// created. The bike's number picks both copies, the dummy first: airport(2) ends with
// AirportDummy2 and AirportBike2.
Events airport(int bike) {
    const std::string n = std::to_string(bike);
    return {"+Dumy_truck_1", "+bike_control",     "+Main_Camera",    "-Kit_camera",
            "-Kit_control",  "*AirportDummy" + n, "*AirportBike" + n};
}
// Level 6 follows the same pattern as airport() with the port's templates, but has no dummy truck
// to show.
Events port(int bike) {
    const std::string n = std::to_string(bike);
    return {"+bike_control", "+Main_Camera",   "-Kit_camera",
            "-Kit_control",  "*PortDummy" + n, "*PortBike" + n};
}

// Both bikes run through all six levels. The choice matters on levels 1, 3 and 6; the other three
// create the same vehicle for either bike.
INSTANTIATE_TEST_SUITE_P(Levels, BikeLevelSetup,
                         ::testing::Values(Setup{1, 1, {"*Bike1"}}, Setup{2, 1, {"*Bike2"}},
                                           Setup{1, 2, kTruck}, Setup{2, 2, kTruck},
                                           Setup{1, 3, airport(1)}, Setup{2, 3, airport(2)},
                                           Setup{1, 4, kOilTruck}, Setup{2, 4, kOilTruck},
                                           Setup{1, 5, kCargoPlane}, Setup{2, 5, kCargoPlane},
                                           Setup{1, 6, port(1)}, Setup{2, 6, port(2)}));

TEST_F(BikeGameMangerTest, CopiesStandAtTheirTemplatesPlace) {
    startLevel(2, 3);
    // Bike 2 uses entry 1 of each list, so the copies are expected at 20, 0, 4 and 20, 0, 2. A
    // copy carries its template's name, which is how it is found.
    for (const eng::GameObject* original :
         {setup->Airport_bikeDumy[1].get(), setup->Airport_bikePlayer[1].get()}) {
        SCOPED_TRACE(original->name());
        eng::GameObject* copy = nullptr;
        for (const auto& o : f.engine.scene().objects())
            if (o->name() == original->name())
                copy = o.get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().position(), original->transform().position());
        EXPECT_EQ(copy->transform().rotation(), original->transform().rotation());
    }
}

// The enabling belongs to the start, not to the waking: it is still off after load() and on one
// frame later.
TEST_F(BikeGameMangerTest, LevelFourSetsTheCargoPlanesAnimationGoingWhenItStarts) {
    startLevel(1, 4);
    EXPECT_FALSE(cargoAnimation->enabled()) << "not while the scene is created";
    f.frames(1);
    EXPECT_TRUE(cargoAnimation->enabled());
}

// A choice for which the setup has no vehicle to create.
struct NoSetup {
    const char* mode;
    int bike;
    int level;
};
std::ostream& operator<<(std::ostream& os, const NoSetup& c) {
    return os << c.mode << " " << c.bike << " level " << c.level;
}
class BikeNoSetup : public BikeGameMangerTest, public ::testing::WithParamInterface<NoSetup> {};

TEST_P(BikeNoSetup, CreatesNothingAndSwitchesNothing) {
    const NoSetup& c = GetParam();
    f.chooseBike(c.bike, c.level);
    // Written after chooseBike() so that the case's own mode is the one the setup finds.
    f.store().setString(keys::Mode, c.mode);
    load(c.level);
    f.frames(1);
    trace->sweep();
    EXPECT_TRUE(trace->events.empty()) << ::testing::PrintToString(trace->events);
    EXPECT_EQ(cargoAnimation->enabled(), c.level == 4) << "level 4's animation needs no bike";
}
// Bikes 0 and 3 fall outside the two templates, "car" and "store" are other modes, and levels 0
// and 7 lie beyond the six. The car case on level 4 shows that the cargo animation depends on
// neither mode nor bike.
INSTANTIATE_TEST_SUITE_P(Cases, BikeNoSetup,
                         ::testing::Values(NoSetup{"bike", 0, 2}, NoSetup{"bike", 3, 3},
                                           NoSetup{"car", 1, 4}, NoSetup{"store", 2, 5},
                                           NoSetup{"bike", 1, 0}, NoSetup{"bike", 2, 7}));

TEST_F(BikeGameMangerTest, TakesTheTiltCalibrationWhileTheSceneIsCreated) {
    // The input service and its reading must be in place before the scene is built, as the
    // calibration is taken during waking; no frame is run here. The three tilt values differ, so
    // the stored -0.75 can only be the second one.
    auto& input = f.engine.addService(std::make_shared<eng::Input>());
    input.injectTilt({0.25f, -0.75f, 0.5f});
    startLevel(1, 1);
    EXPECT_FLOAT_EQ(f.store().getFloat(keys::TiltAdjustValue), -0.75f);
}

} // namespace
