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

void Bike_Parking::firstStage(SceneSteps& s, Stage stage, int bike) {
    resetBar(s);
    // Bike 1 leaves the radar up at the port and the chase camera on at the ramp.
    if (bike == 2 || stage != Stage::Port)
        s.deactivate(Mini_map);
    s.activate(BlackScreen);
    s.deactivate(Parking_bar);
    if (bike == 2 || stage != Stage::Ramp)
        chaseCamera(s, false);
    if (stage != Stage::Ramp)
        destroyTagged("dumycar");
    destroyTagged("Player");
    switch (stage) {
    case Stage::Ramp:
        s.copy(Dumy_bikes, bike - 1);
        startSequence(Wait_player_One(), "Wait_player_One");
        break;
    case Stage::Airport:
        s.copy(Airpordumy_bikes, bike - 1);
        startSequence(Wait_AirportPlayer_One(), "Wait_AirportPlayer_One");
        break;
    case Stage::Port:
        s.copy(Portdumy_bikes, bike - 1);
        startSequence(Car_parking_Port(), "Car_parking_Port");
        break;
    }
}

void Bike_Parking::missionBlocks(SceneSteps& s, int bike) {
    auto& store = this->store();
    const char* progressKey = bike == 1 ? keys::bike_one_level : keys::bike_two_level;
    // Bike 1 pays fixed amounts, bike 2 the level's own reward.
    const int fixed = level() == 6 ? 10000 : level() * 1000;
    // What every completion does first: the progress step (none on level 6), the coins, the
    // guard flag and the radar.
    const auto settle = [&](bool stepsProgress) {
        if (stepsProgress)
            progressStep(store, progressKey);
        creditCoins(store, bike == 1 ? fixed : store.getInt(keys::level_coins));
        one_timecal = true;
        s.deactivate(Mini_map);
    };

    if (level() == 1 && !Parking_True)
        firstStage(s, Stage::Ramp, bike);
    if (level() == 1 && Parking_True && !one_timecal) {
        settle(true);
        if (bike == 2) // bike 1 leaves the bar up behind the complete panel
            s.deactivate(Parking_bar);
        s.deactivate(Bike_control);
        complete(s);
    }
    if (level() == 2 && !one_timecal) {
        settle(true);
        s.deactivate(Parking_bar);
        s.deactivate(Kit_control);
        complete(s);
        ratingPrompt(s);
    }
    if (level() == 3 && !Parking_True)
        firstStage(s, Stage::Airport, bike);
    if (level() == 3 && Parking_True && !one_timecal) {
        settle(true);
        s.activate(camera);
        s.activate(BlackScreen);
        s.deactivate(Bike_control);
        s.deactivate(Parking_bar);
        s.destroy(Cargoramp);
        s.activate(cargodoor);
        startSequence(DoorClose(), "DoorClose");
    }
    if (level() == 4 && !one_timecal) {
        settle(true);
        s.deactivate(Parking_bar);
        s.deactivate(Kit_control);
        s.deactivate(Plane_timer);
        startSequence(DoorClose(), "DoorClose");
        changeView(s);
    }
    if (level() == 6 && !Parking_True)
        firstStage(s, Stage::Port, bike);
    if (level() == 6 && Parking_True && !one_timecal) {
        settle(false);
        s.deactivate(Bike_control);
        s.deactivate(Parking_bar);
        complete(s);
    }
}

void Bike_Parking::BikeOne_pear() {
    SceneSteps s(*this, "BikeOne_pear");
    missionBlocks(s, 1);
}

void Bike_Parking::BikeTwo_pear() {
    SceneSteps s(*this, "BikeTwo_pear");
    missionBlocks(s, 2);
}

} // namespace game
