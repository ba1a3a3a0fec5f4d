// The mission completion of the two cars: the blocks of Car_OnePack and Car_TwoPack, tested in
// order on every call while the bar is full. Each block is tied to a level and guarded by the
// zone's flags, so it acts once per scene. Car 1 pays the level's own reward from
// "level_coins"; car 2 pays fixed amounts. The small differences between the two cars (which
// progress steps heed "video_unlock", level 6's step, the log line) are deliberate.
#include "game/parking/Parking_fristCar.h"

#include "engine/store/Settings.h"
#include "game/common/SceneSteps.h"
#include "game/parking/LevelRewards.h"
#include "game/state/Keys.h"
#include "game/vehicles/CarRigAdditions.h"

namespace game {

void Parking_fristCar::firstStage(SceneSteps& s, Stage stage, int car) {
    s.deactivate(Mini_map);
    if (stage == Stage::Port) s.destroy(Dumy);
    s.activate(blackimage);
    s.activate(maincamera);
    s.deactivate(Kit_Canvas);
    s.deactivate(Kit_Camera);
    s.deactivate(parking_bar);
    if (stage == Stage::Ramp) {
        s.destroy(Ramp1);
        s.activate(Ramp2);
    } else if (stage == Stage::Airport) {
        s.destroy(AirpotRamp1);
        s.activate(AirpotRamp2);
    }
    s.destroy(player_destroy);
    switch (stage) {
    case Stage::Ramp:
        s.copy(dumy_Player, car - 1);
        startSequence(Wait_player_One(), "Wait_player_One");
        break;
    case Stage::Airport:
        s.copy(dumy_AirportPlayer2, car - 1);
        startSequence(Wait_AirportPlayer_One(), "Wait_AirportPlayer_One");
        break;
    case Stage::Port:
        s.copy(dumy_PortPlayer2, car - 1);
        startSequence(Car_parking_Port(), "Car_parking_Port");
        break;
    }
}

void Parking_fristCar::changeView(SceneSteps& s) {
    s.run([this] { CarRigAdditions::instance(engine())->ViweChange(); });
}

void Parking_fristCar::missionBlocks(SceneSteps& s, int car) {
    auto& store = this->store();
    const char* progressKey = car == 1 ? keys::car_one_level : keys::car_two_level;
    // Car 1 pays the level's own reward, car 2 fixed amounts.
    const int fixed = level() == 6 ? 10000 : level() * 1000;
    const auto pay = [&] {
        creditCoins(store, car == 1 ? store.getInt(keys::level_coins) : fixed);
    };

    // The driving controls, the radar and the bar go when a level ends on the spot.
    const auto hideDriving = [&] {
        s.deactivate(Kit_Canvas);
        s.deactivate(Mini_map);
        s.deactivate(parking_bar);
    };

    if (level() == 1 && !car_parking)
        firstStage(s, Stage::Ramp, car);
    if (level() == 1 && car_parking && !OneTimeRun) {
        progressStep(store, progressKey);
        pay();
        hideDriving();
        OneTimeRun = true;
        complete(s);
    }
    if (level() == 2 && !OneTimeRun) {
        // Car 1's step here is taken even after a video unlock.
        progressStep(store, progressKey, car == 2);
        pay();
        hideDriving();
        OneTimeRun = true;
        complete(s);
        ratingPrompt(s);
    }
    if (level() == 3 && !car_parking)
        firstStage(s, Stage::Airport, car);
    if (level() == 3 && car_parking && !OneTimeRun) {
        progressStep(store, progressKey);
        pay();
        if (car == 2)
            log().debug("this is runing");
        s.deactivate(Mini_map);
        s.activate(blackimage);
        s.activate(maincamera);
        s.destroy(Kit_Canvas);
        s.destroy(Kit_Camera);
        s.deactivate(parking_bar);
        s.destroy(cargo_ramp);
        s.activate(cargo_Door);
        startSequence(DoorClose(), "DoorClose");
        OneTimeRun = true;
    }
    if (level() == 4 && !OneTimeRun) {
        progressStep(store, progressKey);
        pay();
        hideDriving();
        OneTimeRun = true;
        changeView(s);
        s.deactivate(Plane_timer);
        startSequence(DoorClose(), "DoorClose");
    }
    if (level() == 6 && !car_parking)
        firstStage(s, Stage::Port, car);
    if (level() == 6 && car_parking && !OneTimeRun) {
        if (car == 2)
            progressStep(store, progressKey); // car 1 takes no step on level 6
        pay();
        s.deactivate(Mini_map);
        s.deactivate(Kit_Canvas);
        s.deactivate(Kit_Camera);
        s.deactivate(parking_bar);
        OneTimeRun = true;
        complete(s);
    }
}

void Parking_fristCar::Car_OnePack() {
    SceneSteps s(*this, "Car_OnePack");
    missionBlocks(s, 1);
}

void Parking_fristCar::Car_TwoPack() {
    SceneSteps s(*this, "Car_TwoPack");
    missionBlocks(s, 2);
}

} // namespace game
