#include "game/levels/Parking_Points.h"

#include "engine/store/Settings.h"
#include "game/parking/Parking_fristCar.h"
#include "game/state/Keys.h"

namespace game {

namespace {
// Local scales of the point on the single-target levels: with the trigger box the scene
// gives the point, a truck bay and the landing strip at the port.
constexpr glm::vec3 kTruckBay{50.0f, 1000.0f, 200.0f};
constexpr glm::vec3 kLandingStrip{160.0f, 2000.0f, 600.0f};
} // namespace

void Parking_Points::describe(eng::Describe<Parking_Points>& d) {
    d.field("All_Postions", &Parking_Points::All_Postions)
        .field("AirportPostion1", &Parking_Points::AirportPostion1)
        .field("Airport_OilPostion", &Parking_Points::Airport_OilPostion)
        .field("port_Landing", &Parking_Points::port_Landing);
}

int Parking_Points::level() const { return engine().settings().getInt(keys::Level_Number); }

bool Parking_Points::secondStage() const {
    return Parking_fristCar::instance(engine())->car_parking;
}

void Parking_Points::placeAt(const eng::Ref<eng::GameObject>& marker) {
    const eng::Transform& m = marker->transform();
    transform().setPosition(m.position());
    transform().setRotation(m.rotation());
}

void Parking_Points::start() {
    switch (level()) {
    case 2:
        transform().setLocalScale(kTruckBay);
        placeAt(All_Postions[1]);
        break;
    case 4:
        transform().setLocalScale(kTruckBay);
        placeAt(Airport_OilPostion);
        break;
    case 5:
        // The strip keeps the point's own heading from the scene.
        transform().setLocalScale(kLandingStrip);
        transform().setPosition(port_Landing[0]->transform().position());
        break;
    default:
        break;
    }
}

void Parking_Points::update() {
    switch (level()) {
    case 1:
        if (secondStage()) placeAt(All_Postions[0]);
        break;
    case 3:
        placeAt(secondStage() ? All_Postions[2] : AirportPostion1);
        break;
    case 6:
        placeAt(secondStage() ? port_Landing[2] : port_Landing[1]);
        break;
    default:
        break;
    }
}

} // namespace game
