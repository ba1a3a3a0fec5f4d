/*
 * Switches the menu's panels in answer to the strings and numbers its buttons send. What is on
 * screen lives in the active flags of the panels, and the player's choices live in the settings
 * store. A usual path runs from MenuPlay_function through VehicleSelection_function, a showroom
 * choice and Modes_Selection to LevelPlay_function and Selectoin, which loads the gameplay scene.
 * Later steps read the class back from Mode instead of being passed it, so Mode has to be written
 * first.
 */
#include "game/menu/MainMenu_Manger.h"

#include "engine/core/Engine.h"
#include "engine/store/Settings.h"
#include "game/ads/AdsManager.h"
#include "game/ads/OpenLink.h"
#include "game/state/Keys.h"
#include "game/state/Prefs.h"

namespace game {

namespace {
constexpr const char* kCarScene = "Game_Play";
constexpr const char* kBikeScene = "Game_Play_Bike";
// The lock screens open indexes 0 up to and including the progress, so a progress of 5 opens six
// locks.
constexpr int kLastProgress = 5;
} // namespace

// Binds each panel, list and button handler to a string name. The strings are separate from the
// members, so renaming a member does not rename what outside data refers to.
void MainMenu_Manger::describe(eng::Describe<MainMenu_Manger>& d) {
    using M = MainMenu_Manger;
    d.field("Mainmenu", &M::Mainmenu)
        .field("Vehicle_Selection", &M::Vehicle_Selection)
        .field("Car_selection", &M::Car_selection)
        .field("Bikes_selection", &M::Bikes_selection)
        .field("modes", &M::modes)
        .field("store", &M::store)
        .field("confrm_pop", &M::confrm_pop)
        .field("Nocoins_Pop", &M::Nocoins_Pop)
        .field("car_buy", &M::car_buy)
        .field("bike_buy", &M::bike_buy)
        .field("Game_Splsh", &M::Game_Splsh)
        .field("Level_select", &M::Level_select)
        .field("VehicleSelection_cars", &M::VehicleSelection_cars)
        .field("VehicleSelection_bikes", &M::VehicleSelection_bikes)
        .field("Car_car1", &M::Car_car1)
        .field("Car_car2", &M::Car_car2)
        .field("Bike_bike1", &M::Bike_bike1)
        .field("Bike_bike2", &M::Bike_bike2)
        .field("Exit", &M::Exit)
        .field("car_lock", &M::car_lock)
        .field("bike_lock", &M::bike_lock)
        .field("car_price", &M::car_price)
        .field("bike_price", &M::bike_price)
        .field("Loading", &M::Loading)
        .field("Level_select_bike", &M::Level_select_bike)
        .field("button_back", &M::button_back)
        .field("button_back2", &M::button_back2)
        .field("Coins", &M::Coins)
        .field("audio", &M::audio)
        .op("MenuPlay_function", &M::MenuPlay_function)
        .op("VehicleSelection_function", &M::VehicleSelection_function)
        .op("Modes_Selection", &M::Modes_Selection)
        .op("LevelPlay_function", &M::LevelPlay_function)
        .op("Selectoin", &M::Selectoin)
        .op("Back_toMode", &M::Back_toMode)
        .op("StorePlay_function", &M::StorePlay_function)
        .op("PrivacyPolicy", &M::PrivacyPolicy)
        .op("Carselection_function", &M::Carselection_function)
        .op("Bikeselection_function", &M::Bikeselection_function)
        .op("Right", &M::Right)
        .op("Left", &M::Left)
        .op("Buy_Coins", &M::Buy_Coins);
}

// Fills audio from the component beside this one, replacing any value it had, and starts the
// splash timer before deciding which panel to show.
void MainMenu_Manger::start() {
    audio = getComponent<eng::AudioSource>();
    startSequence(Splsh(), "Splsh");

    // The qualified call is needed because the panel member named store hides the inherited
    // store() accessor in this class.
    eng::Settings& s = eng::Component::store();
    // Back from a level: straight to the level selection of the class played last. Opening
    // that screen reads the progress before the clamp below.
    if (isTrue(s, keys::next_mission) && s.getString(keys::Mode) == values::Car) {
        // Hiding the splash here skips its one second wait; the sequence already started will
        // later hide it again, which changes nothing.
        Game_Splsh->setActive(false);
        Level_select->setActive(true);
        Mainmenu->setActive(false);
        setFlag(s, keys::next_mission, false);
    }
    // The flag is read afresh, so once the car branch has cleared it this one cannot run as well.
    if (isTrue(s, keys::next_mission) && s.getString(keys::Mode) == values::Bike) {
        Game_Splsh->setActive(false);
        Level_select_bike->setActive(true);
        Mainmenu->setActive(false);
        setFlag(s, keys::next_mission, false);
    }
    // Six levels: progress 5 already opens them all.
    if (s.getInt(keys::car_one_level) >= kLastProgress + 1)
        s.setInt(keys::car_one_level, kLastProgress);
    // A stored 6 comes down to 5, while 5 or less is left alone.
    if (s.getInt(keys::car_two_level) >= kLastProgress + 1)
        s.setInt(keys::car_two_level, kLastProgress);
}

// Waits one second without blocking the menu, then takes the splash away.
eng::Sequence MainMenu_Manger::Splsh() {
    co_await eng::waitSeconds(1.0f);
    Game_Splsh->setActive(false);
}

// Needs the audio reference that start() fetches, so the handlers that call it depend on start()
// having run.
void MainMenu_Manger::click() {
    audio->play();
}

// Touches only what is shown: the stored vehicle numbers, unlock flags and Mode keep their values.
void MainMenu_Manger::showroomReset() {
    // The first pages show no lock markers; leaving them on would greet the next visit with
    // vehicle 1 under the lock and the price.
    showMarkers(car_buy, car_lock, car_price, false);
    showMarkers(bike_buy, bike_lock, bike_price, false);
    Bike_bike1->setActive(true);
    Bike_bike2->setActive(false);
    Car_car1->setActive(true);
    Car_car2->setActive(false);
    VehicleSelection_cars->setActive(true);
    VehicleSelection_bikes->setActive(false);
}

// Dispatches on the button's string; one that matches no branch plays the click and does nothing
// else.
void MainMenu_Manger::MenuPlay_function(std::string Menuname) {
    click();
    if (Menuname == "play") {
        Mainmenu->setActive(false);
        Vehicle_Selection->setActive(true);
    } else if (Menuname == "more") {
        openLink(engine(), AdsManager::instance(engine())->moreAppsLink);
    } else if (Menuname == "rateus") {
        openLink(engine(), AdsManager::instance(engine())->rateUsLink);
    } else if (Menuname == "exit") {
        // A missing ads manager costs the video, not the way out of the game.
        if (AdsManager::instance(engine()))
            AdsManager::instance(engine())->ShowVireoAd();
        else
            engine().reportFailure(*this, "MenuPlay_function",
                                   std::make_exception_ptr(
                                       eng::MissingReference("AdsManager.instance", "is not set")));
        Mainmenu->setActive(false);
        Exit->setActive(true);
    } else if (Menuname == "yes") {
        engine().requestQuit();
    } else if (Menuname == "no") {
        Mainmenu->setActive(true);
        Exit->setActive(false);
    }
}

void MainMenu_Manger::VehicleSelection_function(std::string Vehiclename) {
    click();
    if (Vehiclename == "car") {
        // Right and Left turn a showroom only while its page is active in the hierarchy, so
        // opening this page and closing the class selection also decides what those two buttons
        // act on.
        Car_selection->setActive(true);
        Vehicle_Selection->setActive(false);
    } else if (Vehiclename == "bike") {
        Bikes_selection->setActive(true);
        Vehicle_Selection->setActive(false);
    } else if (Vehiclename == "store") {
        store->setActive(true);
        Vehicle_Selection->setActive(false);
        Level_select->setActive(false);
        Level_select_bike->setActive(false);
    } else if (Vehiclename == "back") {
        Mainmenu->setActive(true);
        Vehicle_Selection->setActive(false);
        showroomReset();
    }
    // Modes_Selection, Buy_Coins and launchGameplay all read this value to tell which class is
    // meant.
    eng::Component::store().setString(keys::Mode, Vehiclename);
}

void MainMenu_Manger::Modes_Selection(std::string Modename) {
    click();
    eng::Settings& s = eng::Component::store();
    s.setString(keys::Free_Time, Modename);
    const std::string mode = s.getString(keys::Mode);
    if (Modename == "time" && mode == values::Car) {
        // Level 1 is the starting choice; LevelPlay_function overwrites it when a level is picked,
        // so pressing Selectoin without picking one plays level 1.
        s.setInt(keys::Level_Number, 1);
        modes->setActive(false);
        Level_select->setActive(true);
    } else if (Modename == "time" && mode == values::Bike) {
        s.setInt(keys::Level_Number, 1);
        modes->setActive(false);
        Level_select_bike->setActive(true);
    } else if (Modename == "free") {
        // Free play has no level screen: it stores level 1 and goes straight to loading.
        s.setInt(keys::Level_Number, 1);
        launchGameplay();
    } else if (Modename == "back") {
        modes->setActive(false);
        Vehicle_Selection->setActive(true);
        showroomReset();
    } else if (Modename == "store") {
        modes->setActive(false);
        store->setActive(true);
    }
}

// Levels count from 1 and the lists from 0, so level 3 lights index 2 in both lists. Levelnumber
// must lie between 1 and the list size, and button_back2 needs at least as many entries as
// button_back, whose count drives the loop.
void MainMenu_Manger::LevelPlay_function(int Levelnumber) {
    for (int i = 0; i < button_back.count(); ++i) {
        button_back[i]->setActive(false);
        button_back2[i]->setActive(false);
    }
    button_back[Levelnumber - 1]->setActive(true);
    button_back2[Levelnumber - 1]->setActive(true);
    eng::Component::store().setInt(keys::Level_Number, Levelnumber);
}

void MainMenu_Manger::Selectoin() {
    click();
    launchGameplay();
}

void MainMenu_Manger::launchGameplay() {
    // Without a class there is nothing to load: leave the menu usable instead of stranding
    // the player on the loading panel.
    const std::string mode = eng::Component::store().getString(keys::Mode);
    // A Mode other than the two classes, such as "back", leaves scene null, and the function
    // returns before the loading panel appears.
    const char* scene = mode == values::Car    ? kCarScene
                        : mode == values::Bike ? kBikeScene
                                               : nullptr;
    if (!scene)
        return;
    Loading->setActive(true);
    engine().scenes().load(scene);
}

// Serves both level screens by closing the two of them, whichever was open, so it need not read
// Mode.
void MainMenu_Manger::Back_toMode() {
    Level_select->setActive(false);
    modes->setActive(true);
    showroomReset();
    Level_select_bike->setActive(false);
}

void MainMenu_Manger::StorePlay_function(int number) {
    click();
    if (number == 5)
        Mainmenu->setActive(true);
    else
        Level_select->setActive(true);
    store->setActive(false);
}

void MainMenu_Manger::PrivacyPolicy() {
    // The address is read from the ads manager at the moment of the tap, not kept here.
    openLink(engine(), AdsManager::instance(engine())->privacyPolicyLink);
}

} // namespace game
