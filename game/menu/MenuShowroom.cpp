// The showroom side of the menu: browsing the two pages of the class selection and the two
// vehicles of each showroom, choosing a vehicle, buying the second one, and the coin text.
#include "game/menu/MainMenu_Manger.h"

#include "engine/core/Engine.h"
#include "engine/store/Settings.h"
#include "game/state/Keys.h"
#include "game/state/Prefs.h"

#include <string>

namespace game {

void MainMenu_Manger::showMarkers(const Object& buy, const Object& lock, const Object& price,
                                  bool on) {
    buy->setActive(on);
    lock->setActive(on);
    price->setActive(on);
}

void MainMenu_Manger::update() {
    eng::Settings& s = eng::Component::store();
    Coins->text = std::to_string(s.getInt(keys::Game_coins));
    // The markers belong to the page of the locked second vehicle and to no other: a showroom
    // reset, a purchase or any path that leaves the first page on screen must not leave them
    // over vehicle 1, where the UNLOCK button would cover its SELECT.
    showMarkers(car_buy, car_lock, car_price,
                !isTrue(s, keys::Unlock_car) && Car_car2->activeSelf());
    showMarkers(bike_buy, bike_lock, bike_price,
                !isTrue(s, keys::Unlock_bike) && Bike_bike2->activeSelf());
}

void MainMenu_Manger::Right() {
    click();
    eng::Settings& s = eng::Component::store();
    if (Vehicle_Selection->activeInHierarchy()) {
        VehicleSelection_bikes->setActive(true);
        VehicleSelection_cars->setActive(false);
    }
    if (Car_selection->activeInHierarchy()) {
        if (!isTrue(s, keys::Unlock_car)) {
            car_buy->setActive(true);
            car_lock->setActive(true);
            car_price->setActive(true);
        }
        Car_car2->setActive(true);
        Car_car1->setActive(false);
    }
    if (Bikes_selection->activeInHierarchy()) {
        if (!isTrue(s, keys::Unlock_bike)) {
            bike_buy->setActive(true);
            bike_lock->setActive(true);
            bike_price->setActive(true);
        }
        Bike_bike2->setActive(true);
        Bike_bike1->setActive(false);
    }
}

void MainMenu_Manger::Left() {
    click();
    if (Vehicle_Selection->activeInHierarchy()) {
        VehicleSelection_cars->setActive(true);
        VehicleSelection_bikes->setActive(false);
    }
    if (Car_selection->activeInHierarchy()) {
        car_buy->setActive(false);
        car_lock->setActive(false);
        car_price->setActive(false);
        Car_car1->setActive(true);
        Car_car2->setActive(false);
    }
    if (Bikes_selection->activeInHierarchy()) {
        bike_buy->setActive(false);
        bike_lock->setActive(false);
        bike_price->setActive(false);
        Bike_bike1->setActive(true);
        Bike_bike2->setActive(false);
    }
}

void MainMenu_Manger::Carselection_function(int CarNumber) {
    click();
    eng::Settings& s = eng::Component::store();
    switch (CarNumber) {
    case 1:
        s.setInt(keys::Car_number, 1);
        modes->setActive(true);
        Car_selection->setActive(false);
        break;
    case 2:
        if (!isTrue(s, keys::Unlock_car))
            break;
        s.setInt(keys::Car_number, 2);
        modes->setActive(true);
        Car_selection->setActive(false);
        break;
    case 3:
        Car_selection->setActive(false);
        Vehicle_Selection->setActive(true);
        showroomReset();
        break;
    case 4:
        confrm_pop->setActive(true);
        break;
    default:
        break;
    }
}

void MainMenu_Manger::Bikeselection_function(int BikeNumber) {
    click();
    eng::Settings& s = eng::Component::store();
    s.setInt(keys::Bike_number, BikeNumber);
    switch (BikeNumber) {
    case 1:
        s.setInt(keys::Bike_number, 1);
        modes->setActive(true);
        Bikes_selection->setActive(false);
        break;
    case 2:
        if (!isTrue(s, keys::Unlock_bike))
            break;
        s.setInt(keys::Bike_number, 2);
        modes->setActive(true);
        Bikes_selection->setActive(false);
        break;
    case 3:
        Bikes_selection->setActive(false);
        Vehicle_Selection->setActive(true);
        showroomReset();
        break;
    case 4:
        confrm_pop->setActive(true);
        break;
    default:
        break;
    }
}

void MainMenu_Manger::Buy_Coins(std::string button_Name) {
    click();
    eng::Settings& s = eng::Component::store();
    if (button_Name == "buy") {
        // The class in "Mode" decides what is bought, not the showroom on screen.
        const std::string mode = s.getString(keys::Mode);
        const char* flag = nullptr;
        if (mode == values::Car && s.getInt(keys::Game_coins) >= kUnlockPrice)
            flag = keys::Unlock_car;
        else if (mode == values::Bike && s.getInt(keys::Game_coins) >= kUnlockPrice)
            flag = keys::Unlock_bike;
        if (flag) {
            setFlag(s, flag, true);
            s.setInt(keys::Game_coins, s.getInt(keys::Game_coins) - kUnlockPrice);
            confrm_pop->setActive(false);
        } else {
            confrm_pop->setActive(false);
            Nocoins_Pop->setActive(true);
        }
    } else if (button_Name == "store") {
        confrm_pop->setActive(false);
        Nocoins_Pop->setActive(false);
        Bikes_selection->setActive(false);
        Car_selection->setActive(false);
        store->setActive(true);
    } else if (button_Name == "no") {
        confrm_pop->setActive(false);
        Nocoins_Pop->setActive(false);
    }
}

} // namespace game
