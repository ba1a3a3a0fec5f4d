#include "game/parking/Bike_Parking.h"

#include "engine/physics/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/store/Settings.h"
#include "game/common/SceneSteps.h"
#include "game/flow/GamePlay.h"
#include "game/minimap/MapMarker.h"
#include "game/parking/LevelRewards.h"
#include "game/state/Keys.h"
#include "kits/bike/BikeChaseCamera.h"

#include <string>

namespace game {

namespace {
constexpr const char* kBody = "body";
constexpr const char* kTagLine = "player tag==";
constexpr int kLandingLevel = 5;
constexpr int kOilLevel = 4;

} // namespace

void Bike_Parking::describe(eng::Describe<Bike_Parking>& d) {
    d.field("Player_bikes", &Bike_Parking::Player_bikes)
        .field("AirportPlayer_bikes", &Bike_Parking::AirportPlayer_bikes)
        .field("PortPlayer_bikes", &Bike_Parking::PortPlayer_bikes)
        .field("Dumy_bikes", &Bike_Parking::Dumy_bikes)
        .field("Airpordumy_bikes", &Bike_Parking::Airpordumy_bikes)
        .field("Portdumy_bikes", &Bike_Parking::Portdumy_bikes)
        .field("BlackScreen", &Bike_Parking::BlackScreen)
        .field("Parking_bar", &Bike_Parking::Parking_bar)
        .field("Bike_control", &Bike_Parking::Bike_control)
        .field("Kit_control", &Bike_Parking::Kit_control)
        .field("Maincamera", &Bike_Parking::Maincamera)
        .field("camera", &Bike_Parking::camera)
        .field("Cargoramp", &Bike_Parking::Cargoramp)
        .field("cargodoor", &Bike_Parking::cargodoor)
        .field("Mini_map", &Bike_Parking::Mini_map)
        .field("Rate_us", &Bike_Parking::Rate_us)
        .field("Plane_timer", &Bike_Parking::Plane_timer)
        .field("Parking_slider", &Bike_Parking::Parking_slider)
        .field("Parking_True", &Bike_Parking::Parking_True)
        .field("num", &Bike_Parking::num)
        .field("one_timecal", &Bike_Parking::one_timecal)
        .op("BikeOne_pear", &Bike_Parking::BikeOne_pear)
        .op("BikeTwo_pear", &Bike_Parking::BikeTwo_pear);
}

int Bike_Parking::level() const {
    return engine().settings().getInt(keys::Level_Number);
}
int Bike_Parking::bikeNumber() const {
    return engine().settings().getInt(keys::Bike_number);
}
bool Bike_Parking::inBikeMode() const {
    return engine().settings().getString(keys::Mode) == values::Bike;
}

void Bike_Parking::start() {
    // Published first, whatever the scene lacks: the parking point reads the stage flag
    // through it every frame.
    instance(engine()) = this;
    Parking_True = false;
    one_timecal = false;
    SceneSteps s(*this, "start");
    s.activate(Mini_map);
    s.run([&] {
        auto* marker = getComponent<MapMarker>();
        if (!marker)
            throw eng::MissingReference("MapMarker", "is not on the parking point");
        marker->setEnabled(true);
    });
    const int L = level();
    if (L == kOilLevel) {
        // The oil truck brings its own camera rig; the cargo plane waits with its door shut.
        s.destroy(Maincamera);
        s.destroy(Cargoramp);
        s.activate(cargodoor);
        log().debug(std::to_string(L));
        s.run([&] { playCargoAnimation(engine()); });
    }
}

void Bike_Parking::onTriggerStay(eng::Collider& other) {
    // A bike already on its way out (the one a first stage swapped for a dummy, while further
    // physics steps of the same frame run) no longer parks: it would show the emptied bar
    // again and leave it up, since a destroyed collider never exits.
    if (other.gameObject().destroyed())
        return;
    const std::string& tag = other.gameObject().tag();
    log().debug(kTagLine + tag);
    if (tag != kBody)
        return;
    num += kFillStep;
    Parking_slider->setValue(num);
    SceneSteps s(*this, "onTriggerStay");
    if (!one_timecal)
        s.activate(Parking_bar);
    if (Parking_slider->value() != kFull)
        return;
    if (inBikeMode() && bikeNumber() == 1)
        BikeOne_pear();
    if (inBikeMode() && bikeNumber() == 2)
        BikeTwo_pear();
}

void Bike_Parking::onTriggerExit(eng::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    log().debug(kTagLine + tag);
    if (tag != kBody)
        return;
    SceneSteps s(*this, "onTriggerExit");
    num = 0.0f;
    s.run([&] { Parking_slider->setValue(0.0f); });
    s.deactivate(Parking_bar);
}

void Bike_Parking::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().tag() != kBody)
        return;
    // Every landing of the chosen bike's plane counts, once: a plane with several body
    // colliders, or one that bounces out and back in, completes the level a single time.
    if (one_timecal)
        return;
    static constexpr const char* progressKeys[] = {keys::bike_one_level, keys::bike_two_level};
    for (int bike = 1; bike <= 2; ++bike) {
        if (!inBikeMode() || level() != kLandingLevel || bikeNumber() != bike)
            continue;
        SceneSteps s(*this, "onTriggerEnter");
        progressStep(store(), progressKeys[bike - 1]);
        one_timecal = true;
        complete(s);
        ratingPrompt(s);
    }
}

// --- steps the blocks and sequences share ----------------------------------------------

void Bike_Parking::resetBar(SceneSteps& s) {
    num = 0.0f;
    s.run([&] { Parking_slider->setValue(0.0f); });
}

void Bike_Parking::chaseCamera(SceneSteps& s, bool on) {
    s.run([&] {
        auto* chase = Maincamera->getComponent<kits::BikeChaseCamera>();
        if (!chase)
            throw eng::MissingReference("Maincamera", "has no BikeChaseCamera");
        // Switched on, the camera looks for the bike tagged "Player" again.
        chase->setEnabled(on);
    });
}

void Bike_Parking::destroyTagged(const char* tag) {
    engine().destroy(engine().findWithTag(tag));
}

void Bike_Parking::complete(SceneSteps& s) {
    s.run([this] { GamePlay::instance(engine())->GameComplete_function(); });
}

void Bike_Parking::ratingPrompt(SceneSteps& s) {
    if (store().getString(keys::rate_us) != values::True)
        s.activate(Rate_us);
}

void Bike_Parking::copyFreshBike(SceneSteps& s, eng::List<eng::Ref<eng::GameObject>>& bikes) {
    num = 0.0f;
    const int N = bikeNumber();
    if (N == 1 || N == 2)
        s.copy(bikes, N - 1);
}

// --- the timed sequences ----------------------------------------------------------------
// Each waits twice: the fresh bike comes one second after the swap, the radar or the chase
// camera later still; which comes when differs per level on purpose.

eng::Sequence Bike_Parking::Wait_player_One() {
    co_await eng::waitSeconds(1.0f);
    SceneSteps s(*this, "Wait_player_One");
    copyFreshBike(s, Player_bikes);
    Parking_True = true;
    s.activate(Mini_map);
    co_await eng::waitSeconds(1.0f);
    chaseCamera(s, true);
}

eng::Sequence Bike_Parking::Wait_AirportPlayer_One() {
    co_await eng::waitSeconds(1.0f);
    SceneSteps s(*this, "Wait_AirportPlayer_One");
    copyFreshBike(s, AirportPlayer_bikes);
    Parking_True = true;
    co_await eng::waitSeconds(2.0f);
    s.activate(Mini_map);
    chaseCamera(s, true);
}

eng::Sequence Bike_Parking::Car_parking_Port() {
    co_await eng::waitSeconds(1.0f);
    SceneSteps s(*this, "Car_parking_Port");
    copyFreshBike(s, PortPlayer_bikes);
    Parking_True = true;
    chaseCamera(s, true);
    co_await eng::waitSeconds(2.0f);
    s.activate(Mini_map);
}

eng::Sequence Bike_Parking::DoorClose() {
    co_await eng::waitSeconds(3.0f);
    SceneSteps s(*this, "DoorClose");
    log().debug("door close");
    // A cargo plane without its door animation still lets the level end.
    s.run([&] { playCargoAnimation(engine()); });
    complete(s);
}

} // namespace game
