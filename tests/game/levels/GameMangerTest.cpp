/*
 * Checks the level setup that copies a vehicle template into the scene and shows, hides or removes
 * props for the chosen car and level. The fixture stores the choice, fills the manager's lists and
 * lets the setup run as the build ends, so the tests look at a finished result. One helper lists
 * the created vehicles and another condenses the props into a string, and a table compares both
 * for each choice. The remaining tests cover the copy's pose, the recorded tilt and lists that are
 * too short or have empty slots.
 */
#include "../../fixtures/car/CarScene.h"

#include "engine/input/Input.h"
#include "game/levels/GameManger.h"

#include <gtest/gtest.h>

#include <vector>

using cartest::CarEngine;

namespace {

using Names = std::vector<std::string>;

// The level setup with every template and prop it switches, built as a scene load does, so the
// setup runs at the end of the build.
class GameMangerTest : public ::testing::Test {
protected:
    CarEngine f;
    game::GameManger* manager = nullptr;
    // A Ref reads as empty once its object is destroyed, which is how propStates can tell a
    // removed prop from a hidden one. The map sorts by name, so the resulting string has a fixed
    // order.
    std::map<std::string, eng::Ref<eng::GameObject>> props;
    eng::Input* input = nullptr;

    GameMangerTest() {
        input = &f.engine.addService(std::make_shared<eng::Input>());
        // The tilt has to be in place before load(), since the setup reads it during the build.
        input->injectTilt({0.1f, -0.8f, -0.6f});
    }

    void load(int car, int level) {
        f.choose(car, level);
        f.build([&] {
            manager = f.add<game::GameManger>(*f.object("GameManger"));
            auto& m = *manager;
            // x is the index in the list and z tells the lists apart, so Port_Player_1 stands at
            // (1, 0, 3) and a copy made from the wrong template has the wrong position.
            for (int i = 0; i < 7; ++i) m.Player.push_back(f.vehicleTemplate("Player_" + std::to_string(i), {float(i), 0, 1}));
            for (int i = 0; i < 2; ++i) {
                const std::string n = std::to_string(i);
                m.Airport_Player.push_back(f.vehicleTemplate("Airport_Player_" + n, {float(i), 0, 2}));
                m.Port_Player.push_back(f.vehicleTemplate("Port_Player_" + n, {float(i), 0, 3}));
                m.DumyPort_Player.push_back(f.vehicleTemplate("DumyPort_Player_" + n, {float(i), 0, 4}, false));
                m.Dumy_CargoPlane.push_back(prop("Dumy_CargoPlane_" + n, false));
            }
            m.CargoPlane = f.vehicleTemplate("CargoPlane", {0, 2, 50});
            m.CargoPlane_cam = prop("CargoPlane_cam", false);
            m.CargoPlane_slider = prop("CargoPlane_slider", false);
            m.dumyTruck.push_back(prop("dumyTruck_0", true));
            m.dumyTruck.push_back(prop("dumyTruck_1", false));
        });
    }
    eng::GameObject* prop(const std::string& name, bool active) {
        eng::GameObject* go = f.object(name, nullptr, active);
        props[name] = go;
        return go;
    }
    // The top-level objects that are copies of templates, in creation order.
    Names copies() {
        Names out;
        // Props and the manager are left out by name. The expected lists hold just the created
        // vehicles, so the tests also rely on templates not being among the scene's objects.
        for (const auto& o : f.engine.scene().objects())
            if (!o->transform().parent() && !props.count(o->name()) && o->name() != "GameManger")
                out.push_back(o->name());
        return out;
    }
    // Which props are shown ("+"), hidden ("-") or gone ("x").
    std::string propStates() {
        std::string out;
        // Entries are separated by a trailing space, so the expected strings must end in one as
        // well.
        for (auto& [name, ref] : props) out += (ref ? (ref->activeSelf() ? "+" : "-") : "x") + name + " ";
        return out;
    }
};

// The props as load() builds them, with the first truck alone switched on. Expected wherever the
// setup has no prop to change.
const std::string kUntouched =
    "-CargoPlane_cam -CargoPlane_slider -Dumy_CargoPlane_0 -Dumy_CargoPlane_1 +dumyTruck_0 -dumyTruck_1 ";

struct SetupCase {
    int car;
    int level;
    Names copies;
    std::string props;
};
std::ostream& operator<<(std::ostream& o, const SetupCase& c) { return o << "car " << c.car << " level " << c.level; }
class Setup : public GameMangerTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(Setup, CreatesTheLevelsVehicleAndSwitchesItsProps) {
    const SetupCase& c = GetParam();
    load(c.car, c.level);
    EXPECT_EQ(copies(), c.copies);
    // The vehicles are compared straight after the build, the props after one frame, by which time
    // a removed one reads as gone.
    f.frames(1);
    EXPECT_EQ(propStates(), c.props);
}
// The index into Player is not simply the car number: level 1 uses 0 and 2, level 2 uses 4 and 5,
// and level 4 uses 6 for both cars. Level 6 creates two vehicles, and the comparison also fixes
// their order, the DumyPort one first. An unknown car or level creates nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Setup,
    ::testing::Values(
        SetupCase{1, 1, {"Player_0"}, kUntouched},
        SetupCase{2, 1, {"Player_2"}, kUntouched},
        SetupCase{1, 2, {"Player_4"},
                  "-CargoPlane_cam -CargoPlane_slider -Dumy_CargoPlane_0 -Dumy_CargoPlane_1 xdumyTruck_0 -dumyTruck_1 "},
        SetupCase{2, 2, {"Player_5"},
                  "-CargoPlane_cam -CargoPlane_slider -Dumy_CargoPlane_0 -Dumy_CargoPlane_1 xdumyTruck_0 -dumyTruck_1 "},
        SetupCase{1, 3, {"Airport_Player_0"},
                  "-CargoPlane_cam -CargoPlane_slider +Dumy_CargoPlane_0 -Dumy_CargoPlane_1 +dumyTruck_0 +dumyTruck_1 "},
        SetupCase{2, 3, {"Airport_Player_1"},
                  "-CargoPlane_cam -CargoPlane_slider +Dumy_CargoPlane_0 -Dumy_CargoPlane_1 +dumyTruck_0 +dumyTruck_1 "},
        SetupCase{1, 4, {"Player_6"}, kUntouched},
        SetupCase{2, 4, {"Player_6"}, kUntouched},
        SetupCase{1, 5, {"CargoPlane"},
                  "+CargoPlane_cam +CargoPlane_slider xDumy_CargoPlane_0 -Dumy_CargoPlane_1 +dumyTruck_0 -dumyTruck_1 "},
        SetupCase{2, 5, {"CargoPlane"},
                  "+CargoPlane_cam +CargoPlane_slider xDumy_CargoPlane_0 -Dumy_CargoPlane_1 +dumyTruck_0 -dumyTruck_1 "},
        SetupCase{1, 6, {"DumyPort_Player_0", "Port_Player_0"},
                  "-CargoPlane_cam -CargoPlane_slider -Dumy_CargoPlane_0 +Dumy_CargoPlane_1 +dumyTruck_0 -dumyTruck_1 "},
        SetupCase{2, 6, {"DumyPort_Player_1", "Port_Player_1"},
                  "-CargoPlane_cam -CargoPlane_slider -Dumy_CargoPlane_0 +Dumy_CargoPlane_1 +dumyTruck_0 -dumyTruck_1 "},
        // No car chosen: nothing is created, but level 5 still shows the plane's camera and slider.
        SetupCase{0, 5, {}, "+CargoPlane_cam +CargoPlane_slider -Dumy_CargoPlane_0 -Dumy_CargoPlane_1 +dumyTruck_0 -dumyTruck_1 "},
        SetupCase{3, 2, {}, kUntouched},
        SetupCase{1, 0, {}, kUntouched},
        SetupCase{2, 7, {}, kUntouched}));

TEST_F(GameMangerTest, TheCopyStandsWhereItsTemplateStandsAndIsReadyBeforeAnythingStarts) {
    load(2, 1);
    eng::GameObject* copy = f.engine.findWithTag("Player");
    ASSERT_TRUE(copy);
    // Car 2 on level 1 uses Player[2], whose template stands at (2, 0, 1), so a copy left at the
    // origin would fail.
    const eng::Transform& t = manager->Player[2]->transform();
    EXPECT_EQ(copy->transform().position(), t.position());
    EXPECT_EQ(copy->transform().rotation(), t.rotation());
    EXPECT_EQ(f.engine.time().frameCount(), 0) << "set up while the scene is created";
}

TEST_F(GameMangerTest, RecordsTheTiltTheDeviceIsHeldAtAsLevelFlight) {
    load(1, 3);
    // Of the injected tilt (0.1, -0.8, -0.6), the y part is the one stored.
    EXPECT_FLOAT_EQ(f.store().getFloat(keys::TiltAdjustValue), -0.8f);
}

TEST_F(GameMangerTest, ACarOutsideItsListCostsTheVehicleNotTheProps) {
    // A second engine is used because load() fills the lists completely, and this case needs gaps
    // in them.
    CarEngine other;
    game::GameManger* m = nullptr;
    eng::GameObject* truck = nullptr;
    // Car 2 asks for index 1 of Airport_Player, which holds a single template below.
    other.choose(2, 3);
    other.build([&] {
        m = other.add<game::GameManger>(*other.object("GameManger"));
        truck = other.object("dumyTruck_1", nullptr, false);
        // The null in slot 0 keeps the truck at index 1, the one level 3 switches on. It must
        // still be shown although the plane slot is empty and the vehicle cannot be created.
        m->dumyTruck = {nullptr, truck};
        m->Dumy_CargoPlane = {nullptr};
        m->Airport_Player = {other.vehicleTemplate("Airport_Player_0", {})};
    });
    EXPECT_TRUE(truck->activeSelf());
    EXPECT_FALSE(other.engine.findWithTag("Player"));
    EXPECT_TRUE(other.logContains("is not set")) << "the empty cargo plane slot";
    EXPECT_TRUE(other.logContains("field 'Airport_Player' index 1 is out of range"));
}

} // namespace
