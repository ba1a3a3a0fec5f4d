/*
 * Prepares the car scene during awake. The saved mode and car number choose an entry point, both
 * lead to setUp, and the level number there selects the template to copy and the props to show or
 * destroy. Templates come either from the shared Player list, through a small index table, or from
 * lists with one element per car.
 */
#include "game/levels/GameManger.h"

#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "game/common/SceneSteps.h"
#include "game/state/Keys.h"

namespace game {

namespace {
constexpr int kCargoPlaneLevel = 5;

// Where each car's road vehicles sit in the Player list: the car of level 1 and the truck of
// level 2. The oil truck of level 4 (and the plane of level 5) is the same whichever car.
struct PackLayout {
    int roadCar;
    int truck;
};
// Indexed by car number less one: car 1 uses Player elements 0 and 4, car 2 uses 2 and 5.
constexpr PackLayout kPacks[] = {{0, 4}, {2, 5}};
constexpr int kOilTruck = 6;
} // namespace

void GameManger::describe(eng::Describe<GameManger>& d) {
    d.field("Player", &GameManger::Player)
        .field("Airport_Player", &GameManger::Airport_Player)
        .field("Port_Player", &GameManger::Port_Player)
        .field("DumyPort_Player", &GameManger::DumyPort_Player)
        .field("CargoPlane", &GameManger::CargoPlane)
        .field("Dumy_CargoPlane", &GameManger::Dumy_CargoPlane)
        .field("CargoPlane_cam", &GameManger::CargoPlane_cam)
        .field("CargoPlane_slider", &GameManger::CargoPlane_slider)
        .field("dumyTruck", &GameManger::dumyTruck);
}

int GameManger::level() const { return engine().settings().getInt(keys::Level_Number); }

void GameManger::awake() {
    // How the player holds the device while the level loads is level flight for the plane.
    if (auto* input = engine().service<eng::Input>())
        store().setFloat(keys::TiltAdjustValue, input->tilt().y);
    else
        log().warning("GameManger: no input to take the tilt calibration from");

    // Depends on the level alone, so the slider and camera come on even when the mode or car
    // number matches no setup below.
    if (level() == kCargoPlaneLevel) {
        SceneSteps s(*this, "awake");
        s.activate(CargoPlane_slider);
        s.activate(CargoPlane_cam);
    }
    Player_spwner();
}

void GameManger::Player_spwner() {
    auto& s = store();
    // Both the mode and the number must match, and the two numbers exclude each other, so at most
    // one setup runs.
    if (s.getString(keys::Mode) == values::Car && s.getInt(keys::Car_number) == 1) Car_mode_Pack_One();
    if (s.getString(keys::Mode) == values::Car && s.getInt(keys::Car_number) == 2) Car_mode_Pack_Two();
}

void GameManger::Car_mode_Pack_One() { setUp(1); }
void GameManger::Car_mode_Pack_Two() { setUp(2); }

// The car number must be 1 or 2, since it indexes kPacks without a check. Car 2 on level 2 gives
// pack.truck = 5, so Player[5] is copied; on level 3 own = 1 selects Airport_Player[1].
void GameManger::setUp(int car) {
    SceneSteps s(*this, car == 1 ? "Car_mode_Pack_One" : "Car_mode_Pack_Two");
    const PackLayout& pack = kPacks[car - 1];
    const long long own = car - 1;
    if (level() == 1) s.copy(Player, pack.roadCar);
    if (level() == 2) {
        s.run([&] { engine().destroy(dumyTruck[0].get()); });
        s.copy(Player, pack.truck);
    }
    if (level() == 3) {
        s.run([&] { dumyTruck[1]->setActive(true); });
        s.run([&] { Dumy_CargoPlane[0]->setActive(true); });
        s.copy(Airport_Player, own);
    }
    if (level() == 4) s.copy(Player, kOilTruck);
    if (level() == kCargoPlaneLevel) {
        // The same plane that level 3 shows as a prop is destroyed here, before the flyable one is
        // copied in.
        s.run([&] { engine().destroy(Dumy_CargoPlane[0].get()); });
        s.copy(CargoPlane);
    }
    if (level() == 6) {
        s.run([&] { Dumy_CargoPlane[1]->setActive(true); });
        s.copy(DumyPort_Player, own);
        s.copy(Port_Player, own);
    }
}

} // namespace game
