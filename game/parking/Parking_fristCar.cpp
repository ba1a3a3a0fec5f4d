#include "game/parking/Parking_fristCar.h"

#include "engine/physics/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/store/Settings.h"
#include "game/common/SceneSteps.h"
#include "game/flow/GamePlay.h"
#include "game/minimap/MapMarker.h"
#include "game/parking/LevelRewards.h"
#include "game/state/Keys.h"

namespace game {

namespace {
constexpr const char* kBody = "body";
constexpr const char* kTagLine = "player tag==";
constexpr int kLandingLevel = 5;
constexpr int kOilLevel = 4;

} // namespace

void Parking_fristCar::describe(eng::Describe<Parking_fristCar>& d) {
    d.field("Player", &Parking_fristCar::Player)
        .field("Airport_Player2", &Parking_fristCar::Airport_Player2)
        .field("Port_Player", &Parking_fristCar::Port_Player)
        .field("dumy_Player", &Parking_fristCar::dumy_Player)
        .field("dumy_AirportPlayer2", &Parking_fristCar::dumy_AirportPlayer2)
        .field("dumy_PortPlayer2", &Parking_fristCar::dumy_PortPlayer2)
        .field("blackimage", &Parking_fristCar::blackimage)
        .field("parking_bar", &Parking_fristCar::parking_bar)
        .field("Kit_Canvas", &Parking_fristCar::Kit_Canvas)
        .field("Kit_Camera", &Parking_fristCar::Kit_Camera)
        .field("Ramp1", &Parking_fristCar::Ramp1)
        .field("Ramp2", &Parking_fristCar::Ramp2)
        .field("cargo_ramp", &Parking_fristCar::cargo_ramp)
        .field("cargo_Door", &Parking_fristCar::cargo_Door)
        .field("AirpotRamp1", &Parking_fristCar::AirpotRamp1)
        .field("AirpotRamp2", &Parking_fristCar::AirpotRamp2)
        .field("maincamera", &Parking_fristCar::maincamera)
        .field("Mini_map", &Parking_fristCar::Mini_map)
        .field("Rate_us", &Parking_fristCar::Rate_us)
        .field("Plane_timer", &Parking_fristCar::Plane_timer)
        .field("Parking_slider", &Parking_fristCar::Parking_slider)
        .field("player_destroy", &Parking_fristCar::player_destroy)
        .field("Dumy", &Parking_fristCar::Dumy)
        .field("car_parking", &Parking_fristCar::car_parking)
        .field("OneTimeRun", &Parking_fristCar::OneTimeRun)
        .field("num", &Parking_fristCar::num)
        .op("Car_OnePack", &Parking_fristCar::Car_OnePack)
        .op("Car_TwoPack", &Parking_fristCar::Car_TwoPack);
}

int Parking_fristCar::level() const { return engine().settings().getInt(keys::Level_Number); }
int Parking_fristCar::carNumber() const { return engine().settings().getInt(keys::Car_number); }
bool Parking_fristCar::inCarMode() const {
    return engine().settings().getString(keys::Mode) == values::Car;
}

void Parking_fristCar::start() {
    SceneSteps s(*this, "start");
    s.activate(Mini_map);
    s.run([&] {
        auto* marker = getComponent<MapMarker>();
        if (!marker) throw eng::MissingReference("MapMarker", "is not on the parking point");
        marker->setEnabled(true);
    });
    // Published whatever the scene lacks: the parking point follows the stage flag every frame.
    instance(engine()) = this;
    car_parking = false;
    OneTimeRun = false;
    Dumy = engine().findWithTag("dumycar");
    player_destroy = engine().findWithTag("Player");

    const int L = level();
    if (L == kLandingLevel) {
        // The cargo plane is flown with its own camera and slider.
        s.deactivate(Kit_Canvas);
        s.destroy(Kit_Camera);
        s.destroy(maincamera);
    }
    if (L == kOilLevel) {
        s.run([&] { playCargoAnimation(engine()); });
        s.destroy(cargo_ramp);
        s.activate(cargo_Door);
    }
}

void Parking_fristCar::onTriggerStay(eng::Collider& other) {
    // A car already on its way out (the one a first stage swapped for a dummy, while further
    // physics steps of the same frame run) no longer parks; counting it would run the first
    // stage again and bring in two cars.
    if (other.gameObject().destroyed()) return;
    const std::string& tag = other.gameObject().tag();
    log().debug(kTagLine + tag);
    if (tag != kBody) return;
    SceneSteps s(*this, "onTriggerStay");
    if (!OneTimeRun) s.activate(parking_bar);
    num += kFillStep;
    Parking_slider->setValue(num);
    if (Parking_slider->value() != kFull) return;
    if (inCarMode() && carNumber() == 1) Car_OnePack();
    if (inCarMode() && carNumber() == 2) Car_TwoPack();
}

void Parking_fristCar::onTriggerExit(eng::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    log().debug(kTagLine + tag);
    if (tag != kBody) return;
    SceneSteps s(*this, "onTriggerExit");
    s.deactivate(parking_bar);
    num = 0.0f;
    Parking_slider->setValue(0.0f);
}

void Parking_fristCar::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().tag() != kBody) return;
    // Every landing of the chosen plane counts, once: a plane with several body colliders,
    // or one that bounces out and back in, completes the level a single time.
    if (OneTimeRun) return;
    static constexpr const char* progressKeys[] = {keys::car_one_level, keys::car_two_level};
    for (int car = 1; car <= 2; ++car) {
        if (!inCarMode() || carNumber() != car || level() != kLandingLevel) continue;
        SceneSteps s(*this, "onTriggerEnter");
        progressStep(store(), progressKeys[car - 1]);
        OneTimeRun = true;
        complete(s);
        ratingPrompt(s);
    }
}

void Parking_fristCar::complete(SceneSteps& s) {
    s.run([this] { GamePlay::instance(engine())->GameComplete_function(); });
}

void Parking_fristCar::ratingPrompt(SceneSteps& s) {
    if (store().getString(keys::rate_us) != values::True) s.activate(Rate_us);
}

// --- the timed sequences ----------------------------------------------------------------

eng::Sequence Parking_fristCar::Wait_player_One() {
    return bringFreshCar(Player, false, "Wait_player_One");
}

eng::Sequence Parking_fristCar::Wait_AirportPlayer_One() {
    return bringFreshCar(Airport_Player2, false, "Wait_AirportPlayer_One");
}

eng::Sequence Parking_fristCar::Car_parking_Port() {
    return bringFreshCar(Port_Player, true, "Car_parking_Port");
}

eng::Sequence Parking_fristCar::bringFreshCar(eng::List<eng::Ref<eng::GameObject>>& fresh,
                                              bool keepMainCamera, const char* name) {
    co_await eng::waitSeconds(1.0f);
    SceneSteps s(*this, name);
    num = 0.0f;
    const int N = carNumber();
    if (N == 1 || N == 2) s.copy(fresh, N - 1);
    // The camera rig looks for whatever is tagged "Player" again, so it takes up the new car.
    s.activate(Kit_Camera);
    s.activate(Kit_Canvas);
    if (!keepMainCamera) s.deactivate(maincamera);
    car_parking = true;
    s.activate(Mini_map);
}

eng::Sequence Parking_fristCar::DoorClose() {
    co_await eng::waitSeconds(3.0f);
    SceneSteps s(*this, "DoorClose");
    log().debug("door close");
    // A cargo plane without its door animation still lets the level end.
    s.run([&] { playCargoAnimation(engine()); });
    complete(s);
}

} // namespace game
