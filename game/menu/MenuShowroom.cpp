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

MainMenu_Manger::Showroom MainMenu_Manger::carShowroom() const {
    return {Car_selection, Car_car1,  Car_car2,         car_buy,
            car_lock,      car_price, keys::Unlock_car, keys::Car_number};
}

MainMenu_Manger::Showroom MainMenu_Manger::bikeShowroom() const {
    return {Bikes_selection, Bike_bike1, Bike_bike2,        bike_buy,
            bike_lock,       bike_price, keys::Unlock_bike, keys::Bike_number};
}

void MainMenu_Manger::turnPage(const Showroom& room, bool toSecond) {
    if (!room.page->activeInHierarchy())
        return;
    if (!toSecond)
        showMarkers(room.buy, room.lock, room.price, false);
    else if (!isTrue(eng::Component::store(), room.unlockKey))
        showMarkers(room.buy, room.lock, room.price, true);
    room.second->setActive(toSecond);
    room.first->setActive(!toSecond);
}

void MainMenu_Manger::chooseIn(const Showroom& room, int number) {
    eng::Settings& s = eng::Component::store();
    switch (number) {
    case 2:
        if (!isTrue(s, room.unlockKey))
            break;
        [[fallthrough]];
    case 1:
        s.setInt(room.numberKey, number);
        modes->setActive(true);
        room.page->setActive(false);
        break;
    case 3:
        room.page->setActive(false);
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

void MainMenu_Manger::Right() {
    click();
    if (Vehicle_Selection->activeInHierarchy()) {
        VehicleSelection_bikes->setActive(true);
        VehicleSelection_cars->setActive(false);
    }
    turnPage(carShowroom(), true);
    turnPage(bikeShowroom(), true);
}

void MainMenu_Manger::Left() {
    click();
    if (Vehicle_Selection->activeInHierarchy()) {
        VehicleSelection_cars->setActive(true);
        VehicleSelection_bikes->setActive(false);
    }
    turnPage(carShowroom(), false);
    turnPage(bikeShowroom(), false);
}

void MainMenu_Manger::Carselection_function(int CarNumber) {
    click();
    chooseIn(carShowroom(), CarNumber);
}

void MainMenu_Manger::Bikeselection_function(int BikeNumber) {
    click();
    // The bike showroom writes whatever number it is given, even one it then refuses.
    eng::Component::store().setInt(keys::Bike_number, BikeNumber);
    chooseIn(bikeShowroom(), BikeNumber);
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
