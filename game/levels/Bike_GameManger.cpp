/*
 * Prepares the motorbike scene in two phases. In awake the tilt is stored and the saved mode and
 * bike number pick one of two entry points, which both end in setUp; there the level number
 * decides which props, controls and vehicle copies are used. Later, start handles the one step
 * that belongs to the oil level.
 */
#include "game/levels/Bike_GameManger.h"

#include "engine/input/Input.h"
#include "engine/physics/Animation.h"
#include "engine/store/Settings.h"
#include "game/common/SceneSteps.h"
#include "game/state/Keys.h"

namespace game {

namespace {
constexpr int kOilLevel = 4;
constexpr int kCargoPlaneLevel = 5;
} // namespace

void Bike_GameManger::describe(eng::Describe<Bike_GameManger>& d) {
    d.field("Bike_Player", &Bike_GameManger::Bike_Player)
        .field("Airport_bikePlayer", &Bike_GameManger::Airport_bikePlayer)
        .field("Port_bikePlayer", &Bike_GameManger::Port_bikePlayer)
        .field("Airport_bikeDumy", &Bike_GameManger::Airport_bikeDumy)
        .field("Port_bikeDumy", &Bike_GameManger::Port_bikeDumy)
        .field("truckBike_Player", &Bike_GameManger::truckBike_Player)
        .field("Oiltruck_Player", &Bike_GameManger::Oiltruck_Player)
        .field("Cargo", &Bike_GameManger::Cargo)
        .field("Dumy_truck", &Bike_GameManger::Dumy_truck)
        .field("Kit_control", &Bike_GameManger::Kit_control)
        .field("Kit_camera", &Bike_GameManger::Kit_camera)
        .field("bike_control", &Bike_GameManger::bike_control)
        .field("Main_Camera", &Bike_GameManger::Main_Camera)
        .field("Plan_slider", &Bike_GameManger::Plan_slider)
        .field("cargo_dumy", &Bike_GameManger::cargo_dumy)
        .field("Cargo_cam", &Bike_GameManger::Cargo_cam)
        .field("port_plane", &Bike_GameManger::port_plane);
}

// Read from the settings on each call and not cached, so every level test in setUp sees the value
// stored at that moment.
int Bike_GameManger::level() const {
    return engine().settings().getInt(keys::Level_Number);
}

void Bike_GameManger::awake() {
    // How the player holds the device while the level loads is level flight for the plane.
    if (auto* input = engine().service<eng::Input>())
        store().setFloat(keys::TiltAdjustValue, input->tilt().y);
    else
        log().warning("Bike_GameManger: no input to take the tilt calibration from");
    // Runs whether or not an input service was found; a missing one costs only the tilt value.
    BikePlayer_spwner();
}

void Bike_GameManger::start() {
    if (level() != kOilLevel)
        return;
    SceneSteps s(*this, "start");
    s.run([&] {
        auto* animation = Cargo->getComponent<eng::Animation>();
        // A Cargo object without an Animation raises an error naming the field, so setEnabled is
        // never called through a null pointer.
        if (!animation)
            throw eng::MissingReference("Cargo", "has no Animation");
        animation->setEnabled(true);
    });
}

void Bike_GameManger::BikePlayer_spwner() {
    auto& s = store();
    // The number cannot be 1 and 2 at once, so at most one setup runs. Any other mode or number
    // falls through both tests and leaves the scene as it is.
    if (s.getString(keys::Mode) == values::Bike && s.getInt(keys::Bike_number) == 1)
        Bike_pear_One();
    if (s.getString(keys::Mode) == values::Bike && s.getInt(keys::Bike_number) == 2)
        Bike_pear_Two();
}

void Bike_GameManger::Bike_pear_One() {
    setUp(1);
}
void Bike_GameManger::Bike_pear_Two() {
    setUp(2);
}

// Expects 1 or 2. The bike number less one is the index into the per-bike lists, so bike 2 on
// level 3 takes element 1 of Airport_bikeDumy and Airport_bikePlayer. The truck and plane
// templates are single objects and are copied without an index.
void Bike_GameManger::setUp(int bike) {
    SceneSteps s(*this, bike == 1 ? "Bike_pear_One" : "Bike_pear_Two");
    const long long own = bike - 1;
    if (level() == 1)
        s.copy(Bike_Player, own);
    // Levels 2 and 4 use the same car kit controls and camera; this one also hides the first dummy
    // truck and copies a different template.
    if (level() == 2) {
        s.run([&] { Dumy_truck[0]->setActive(false); });
        s.deactivate(bike_control);
        s.activate(Kit_camera);
        s.deactivate(Main_Camera);
        s.activate(Kit_control);
        s.copy(truckBike_Player);
    }
    // The reverse of the level 2 switch: bike controls and main camera on, kit off. Level 6 makes
    // the same switch but copies from the port lists.
    if (level() == 3) {
        s.run([&] { Dumy_truck[1]->setActive(true); });
        s.activate(bike_control);
        s.activate(Main_Camera);
        s.deactivate(Kit_camera);
        s.deactivate(Kit_control);
        s.copy(Airport_bikeDumy, own);
        s.copy(Airport_bikePlayer, own);
    }
    if (level() == kOilLevel) {
        s.deactivate(bike_control);
        s.deactivate(Main_Camera);
        s.activate(Kit_camera);
        s.activate(Kit_control);
        s.copy(Oiltruck_Player);
    }
    if (level() == kCargoPlaneLevel) {
        // The standing plane and the dummy cargo are removed before the flown plane is copied in.
        s.destroy(port_plane);
        s.destroy(cargo_dumy);
        s.copy(Cargo);
        s.activate(Cargo_cam);
        s.activate(Plan_slider);
        s.deactivate(Main_Camera);
        s.deactivate(bike_control);
        // Switched on and straight off again: the controls' own enable and disable steps run
        // once, and the plane is flown without them.
        s.activate(Kit_control);
        s.deactivate(Kit_control);
    }
    if (level() == 6) {
        s.activate(bike_control);
        s.activate(Main_Camera);
        s.deactivate(Kit_camera);
        s.deactivate(Kit_control);
        s.copy(Port_bikeDumy, own);
        s.copy(Port_bikePlayer, own);
    }
}

} // namespace game
