// The mission completion of the two motorbikes: the blocks of BikeOne_pear and BikeTwo_pear,
// tested in order on every call while the bar is full. Each block is tied to a level and
// guarded by the zone's flags, so it acts once per scene. Bike 1 pays fixed amounts; bike 2
// pays the level's own reward from "level_coins". The small differences between the two
// bikes (the chase camera on level 1, the bar after level 1, the radar on level 6) are
// deliberate; so is level 6 taking no progress step for either bike.
#include "game/parking/Bike_Parking.h"

#include "engine/store/Settings.h"
#include "game/common/SceneSteps.h"
#include "game/parking/LevelRewards.h"
#include "game/state/Keys.h"
#include "game/vehicles/CarRigAdditions.h"

namespace game {

void Bike_Parking::changeView(SceneSteps& s) {
    s.run([this] { CarRigAdditions::instance(engine())->ViweChange(); });
}

void Bike_Parking::BikeOne_pear() {
    SceneSteps s(*this, "BikeOne_pear");
    auto& store = this->store();

    if (level() == 1 && !Parking_True) {
        resetBar(s);
        s.activate(BlackScreen);
        s.deactivate(Mini_map);
        s.deactivate(Parking_bar);
        destroyTagged("Player");
        s.copy(Dumy_bikes, 0);
        startSequence(Wait_player_One(), "Wait_player_One");
    }
    if (level() == 1 && Parking_True && !one_timecal) {
        progressStep(store, keys::bike_one_level);
        creditCoins(store, 1000);
        one_timecal = true;
        s.deactivate(Bike_control);
        s.deactivate(Mini_map);
        complete(s);
    }
    if (level() == 2 && !one_timecal) {
        progressStep(store, keys::bike_one_level);
        creditCoins(store, 2000);
        one_timecal = true;
        s.deactivate(Mini_map);
        s.deactivate(Parking_bar);
        s.deactivate(Kit_control);
        complete(s);
        ratingPrompt(s);
    }
    if (level() == 3 && !Parking_True) {
        resetBar(s);
        s.activate(BlackScreen);
        s.deactivate(Parking_bar);
        s.deactivate(Mini_map);
        chaseCamera(s, false);
        destroyTagged("dumycar");
        destroyTagged("Player");
        s.copy(Airpordumy_bikes, 0);
        startSequence(Wait_AirportPlayer_One(), "Wait_AirportPlayer_One");
    }
    if (level() == 3 && Parking_True && !one_timecal) {
        progressStep(store, keys::bike_one_level);
        creditCoins(store, 3000);
        one_timecal = true;
        s.deactivate(Mini_map);
        s.activate(camera);
        s.activate(BlackScreen);
        s.deactivate(Bike_control);
        s.deactivate(Parking_bar);
        s.destroy(Cargoramp);
        s.activate(cargodoor);
        startSequence(DoorClose(), "DoorClose");
    }
    if (level() == 4 && !one_timecal) {
        progressStep(store, keys::bike_one_level);
        creditCoins(store, 4000);
        one_timecal = true;
        s.deactivate(Mini_map);
        s.deactivate(Parking_bar);
        s.deactivate(Kit_control);
        s.deactivate(Plane_timer);
        startSequence(DoorClose(), "DoorClose");
        changeView(s);
    }
    if (level() == 6 && !Parking_True) {
        resetBar(s);
        s.activate(BlackScreen);
        s.deactivate(Parking_bar);
        chaseCamera(s, false);
        destroyTagged("dumycar");
        destroyTagged("Player");
        s.copy(Portdumy_bikes, 0);
        startSequence(Car_parking_Port(), "Car_parking_Port");
    }
    if (level() == 6 && Parking_True && !one_timecal) {
        creditCoins(store, 10000);
        one_timecal = true;
        s.deactivate(Mini_map);
        s.deactivate(Bike_control);
        s.deactivate(Parking_bar);
        complete(s);
    }
}

void Bike_Parking::BikeTwo_pear() {
    SceneSteps s(*this, "BikeTwo_pear");
    auto& store = this->store();
    const auto credit = [&] { creditCoins(store, store.getInt(keys::level_coins)); };

    if (level() == 1 && !Parking_True) {
        resetBar(s);
        s.deactivate(Mini_map);
        s.activate(BlackScreen);
        s.deactivate(Parking_bar);
        chaseCamera(s, false);
        destroyTagged("Player");
        s.copy(Dumy_bikes, 1);
        startSequence(Wait_player_One(), "Wait_player_One");
    }
    if (level() == 1 && Parking_True && !one_timecal) {
        progressStep(store, keys::bike_two_level);
        credit();
        one_timecal = true;
        s.deactivate(Mini_map);
        s.deactivate(Parking_bar);
        s.deactivate(Bike_control);
        complete(s);
    }
    if (level() == 2 && !one_timecal) {
        progressStep(store, keys::bike_two_level);
        credit();
        one_timecal = true;
        s.deactivate(Mini_map);
        s.deactivate(Parking_bar);
        s.deactivate(Kit_control);
        complete(s);
        ratingPrompt(s);
    }
    if (level() == 3 && !Parking_True) {
        resetBar(s);
        s.deactivate(Mini_map);
        s.activate(BlackScreen);
        s.deactivate(Parking_bar);
        chaseCamera(s, false);
        destroyTagged("dumycar");
        destroyTagged("Player");
        s.copy(Airpordumy_bikes, 1);
        startSequence(Wait_AirportPlayer_One(), "Wait_AirportPlayer_One");
    }
    if (level() == 3 && Parking_True && !one_timecal) {
        progressStep(store, keys::bike_two_level);
        credit();
        one_timecal = true;
        s.deactivate(Mini_map);
        s.activate(camera);
        s.activate(BlackScreen);
        s.deactivate(Bike_control);
        s.deactivate(Parking_bar);
        s.destroy(Cargoramp);
        s.activate(cargodoor);
        startSequence(DoorClose(), "DoorClose");
    }
    if (level() == 4 && !one_timecal) {
        progressStep(store, keys::bike_two_level);
        credit();
        one_timecal = true;
        s.deactivate(Mini_map);
        s.deactivate(Parking_bar);
        s.deactivate(Kit_control);
        s.deactivate(Plane_timer);
        startSequence(DoorClose(), "DoorClose");
        changeView(s);
    }
    if (level() == 6 && !Parking_True) {
        resetBar(s);
        s.deactivate(Mini_map);
        s.activate(BlackScreen);
        s.deactivate(Parking_bar);
        chaseCamera(s, false);
        destroyTagged("dumycar");
        destroyTagged("Player");
        s.copy(Portdumy_bikes, 1);
        startSequence(Car_parking_Port(), "Car_parking_Port");
    }
    if (level() == 6 && Parking_True && !one_timecal) {
        credit();
        one_timecal = true;
        s.deactivate(Mini_map);
        s.deactivate(Bike_control);
        s.deactivate(Parking_bar);
        complete(s);
    }
}

} // namespace game
