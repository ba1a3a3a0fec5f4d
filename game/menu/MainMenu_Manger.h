// MainMenu_Manger: the menu scene's front end. It holds every panel of the menu and carries
// the handlers of the menu's buttons: the splash, the main screen, the class selection, the
// two showrooms with their unlock purchase, the mode screen, the level choice and the store
// panel's exits. Along the way it writes the player's choices into the settings store and,
// last, loads the gameplay scene of the chosen class. Every frame it refreshes the coin text
// and keeps the lock markers on the page of a still locked second vehicle, and only there.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class MainMenu_Manger : public eng::Behaviour {
  public:
    using Object = eng::Ref<eng::GameObject>;
    static void describe(eng::Describe<MainMenu_Manger>& d);

    Object Mainmenu;
    Object Vehicle_Selection;
    Object Car_selection;
    Object Bikes_selection;
    Object modes;
    Object store;
    Object confrm_pop;
    Object Nocoins_Pop;
    Object car_buy;
    Object bike_buy;
    Object Game_Splsh;
    Object Level_select;
    Object VehicleSelection_cars;
    Object VehicleSelection_bikes;
    Object Car_car1;
    Object Car_car2;
    Object Bike_bike1;
    Object Bike_bike2;
    Object Exit;
    Object car_lock;
    Object bike_lock;
    Object car_price;
    Object bike_price;
    Object Loading;
    Object Level_select_bike;
    eng::List<Object> button_back;
    eng::List<Object> button_back2;
    eng::Ref<eng::Text> Coins;
    eng::Ref<eng::AudioSource> audio;

    void start() override;
    void update() override;
    eng::Sequence Splsh();

    // Navigation.
    void MenuPlay_function(std::string Menuname);
    void VehicleSelection_function(std::string Vehiclename);
    void Modes_Selection(std::string Modename);
    void LevelPlay_function(int Levelnumber);
    void Selectoin();
    void Back_toMode();
    void StorePlay_function(int number);
    void PrivacyPolicy();

    // The showrooms.
    void Carselection_function(int CarNumber);
    void Bikeselection_function(int BikeNumber);
    void Right();
    void Left();
    void Buy_Coins(std::string button_Name);

    static constexpr int kUnlockPrice = 30000;

  private:
    void click();
    // Both showrooms and the class selection back on their first page.
    void showroomReset();
    static void showMarkers(const Object& buy, const Object& lock, const Object& price, bool on);
    // One showroom's page, its two vehicles, the markers over the locked second one and the
    // keys of its unlock and its chosen number.
    struct Showroom {
        const Object& page;
        const Object& first;
        const Object& second;
        const Object& buy;
        const Object& lock;
        const Object& price;
        const char* unlockKey;
        const char* numberKey;
    };
    Showroom carShowroom() const;
    Showroom bikeShowroom() const;
    // Right shows the second vehicle (with its markers while it is locked), left the first.
    void turnPage(const Showroom& room, bool toSecond);
    // 1 and 2 choose that vehicle (2 only once unlocked), 3 goes back, 4 asks to buy.
    void chooseIn(const Showroom& room, int number);
    // Shows the loading panel and loads the gameplay scene of the class in "Mode", if any.
    void launchGameplay();
};

} // namespace game
