#include "game/levels/Bike_Parking_Postion.h"

#include "engine/store/Settings.h"
#include "game/parking/Bike_Parking.h"
#include "game/state/Keys.h"

namespace game {

namespace {
// Local scales of the point: with the trigger box the scene gives the point, a truck bay,
// the oil truck's bay (a little taller: the tanker stands higher), the landing strip at the
// port, and the bike bays of the airport and the port.
constexpr glm::vec3 kTruckBay{50.0f, 1000.0f, 200.0f};
constexpr glm::vec3 kOilTruckBay{50.0f, 1050.0f, 200.0f};
constexpr glm::vec3 kLandingStrip{200.0f, 4000.0f, 800.0f};
constexpr glm::vec3 kAirportBikeBay{30.0f, 500.0f, 50.0f};
constexpr glm::vec3 kPortBikeBay{30.0f, 500.0f, 80.0f};
} // namespace

void Bike_Parking_Postion::describe(eng::Describe<Bike_Parking_Postion>& d) {
    d.field("parkingPostion", &Bike_Parking_Postion::parkingPostion);
}

int Bike_Parking_Postion::level() const {
    return engine().settings().getInt(keys::Level_Number);
}

bool Bike_Parking_Postion::secondStage() const {
    return Bike_Parking::instance(engine())->Parking_True;
}

void Bike_Parking_Postion::placeAt(long long index) {
    const eng::Transform& m = parkingPostion[index]->transform();
    transform().setPosition(m.position());
    transform().setRotation(m.rotation());
}

void Bike_Parking_Postion::start() {
    switch (level()) {
    case 2:
        placeAt(1);
        transform().setLocalScale(kTruckBay);
        break;
    case 4:
        transform().setLocalScale(kOilTruckBay);
        placeAt(4);
        break;
    case 5:
        transform().setLocalScale(kLandingStrip);
        placeAt(5);
        break;
    default:
        break;
    }
}

void Bike_Parking_Postion::update() {
    switch (level()) {
    case 1:
        if (secondStage())
            placeAt(0);
        break;
    case 3:
        transform().setLocalScale(kAirportBikeBay);
        placeAt(secondStage() ? 3 : 2);
        break;
    case 6:
        transform().setLocalScale(kPortBikeBay);
        placeAt(secondStage() ? 7 : 6);
        break;
    default:
        break;
    }
}

} // namespace game
