/*
 * Drives the menu manager's showroom operations directly on the menu built in code, then reads the
 * panels' own active flags and the stored keys. The tests open panels by hand instead of walking
 * there through buttons, so each starts from exactly the screen it needs. Browsing acts on
 * whichever panels are open, and several tests open both showrooms at once to check cars and bikes
 * with one call. The buy, lock and price markers depend on the page shown and on the stored
 * unlock; where a test changes either behind the manager's back, it runs a frame before checking
 * them.
 */
#include "MenuFixture.h"

using namespace menutest;

namespace {

// Loads the menu and runs one frame, so every test begins with a menu that has already been
// through an update.
struct Showroom : MenuTest {
    void SetUp() override {
        MenuTest::SetUp();
        loadMenu();
        run(kFrame);
    }
    // Always in the order buy, lock, price. These are own flags, so they can be read with the
    // showroom closed.
    std::vector<bool> carMarkers() {
        return {mm().car_buy->activeSelf(), mm().car_lock->activeSelf(),
                mm().car_price->activeSelf()};
    }
    std::vector<bool> bikeMarkers() {
        return {mm().bike_buy->activeSelf(), mm().bike_lock->activeSelf(),
                mm().bike_price->activeSelf()};
    }
};

// The same Right and Left that turn vehicle pages in a showroom switch between the car and bike
// pages while the class selection is open.
TEST_F(Showroom, BrowsingTheClassSelectionSwitchesItsPages) {
    mm().Vehicle_Selection->setActive(true);
    mm().Right();
    EXPECT_TRUE(mm().VehicleSelection_bikes->activeSelf());
    EXPECT_FALSE(mm().VehicleSelection_cars->activeSelf());
    mm().Left();
    EXPECT_TRUE(mm().VehicleSelection_cars->activeSelf());
    EXPECT_FALSE(mm().VehicleSelection_bikes->activeSelf());
}

TEST_F(Showroom, BrowsingRightToALockedCarShowsItsMarkersAndLeftHidesThem) {
    mm().Car_selection->setActive(true);
    mm().Right();
    EXPECT_TRUE(mm().Car_car2->activeSelf());
    EXPECT_FALSE(mm().Car_car1->activeSelf());
    // No frame runs between Right() and this check, so browsing itself has to update the markers.
    EXPECT_EQ(carMarkers(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(bikeMarkers(), (std::vector<bool>{false, false, false}))
        << "only the showroom on screen";
    mm().Left();
    EXPECT_TRUE(mm().Car_car1->activeSelf());
    EXPECT_FALSE(mm().Car_car2->activeSelf());
    EXPECT_EQ(carMarkers(), (std::vector<bool>{false, false, false}));
}

TEST_F(Showroom, BrowsingRightToAnUnlockedVehicleShowsNoMarkers) {
    store().setString(keys::Unlock_car, "true");
    store().setString(keys::Unlock_bike, "true");
    mm().Car_selection->setActive(true);
    mm().Right();
    EXPECT_TRUE(mm().Car_car2->activeSelf());
    EXPECT_EQ(carMarkers(), (std::vector<bool>{false, false, false}));
    // Closes the car showroom so that the next Right() is meant for the bikes alone.
    mm().Car_selection->setActive(false);
    mm().Bikes_selection->setActive(true);
    mm().Right();
    EXPECT_TRUE(mm().Bike_bike2->activeSelf());
    EXPECT_EQ(bikeMarkers(), (std::vector<bool>{false, false, false}));
}

// While the car is locked, button 2 must change nothing: the seeded Car_number stays 1 and the
// showroom stays open. After the unlock the same press stores 2 and moves on to the modes.
TEST_F(Showroom, TheSecondCarIsChosenOnlyOnceBought) {
    mm().Car_selection->setActive(true);
    store().setInt(keys::Car_number, 1);
    mm().Carselection_function(2);
    EXPECT_EQ(store().getInt(keys::Car_number), 1);
    EXPECT_TRUE(mm().Car_selection->activeSelf());
    EXPECT_FALSE(mm().modes->activeSelf());
    store().setString(keys::Unlock_car, "true");
    mm().Carselection_function(2);
    EXPECT_EQ(store().getInt(keys::Car_number), 2);
    EXPECT_TRUE(mm().modes->activeSelf());
    EXPECT_FALSE(mm().Car_selection->activeSelf());
}

// Unlike the car showroom, this one writes the pressed number before deciding what the button
// does. A locked 2, the buy button 4 and even an unused 9 all end up in Bike_number; only the
// panels differ.
TEST_F(Showroom, TheBikeShowroomStoresEveryPressedNumber) {
    mm().Bikes_selection->setActive(true);
    mm().Bikeselection_function(2);
    EXPECT_EQ(store().getInt(keys::Bike_number), 2);
    EXPECT_TRUE(mm().Bikes_selection->activeSelf()) << "locked: the showroom stays";
    mm().Bikeselection_function(4);
    EXPECT_EQ(store().getInt(keys::Bike_number), 4);
    EXPECT_TRUE(mm().confrm_pop->activeSelf());
    mm().Bikeselection_function(9);
    EXPECT_EQ(store().getInt(keys::Bike_number), 9);
    // Vehicle 1 needs no unlock, so this press both stores the number and leaves for the modes.
    mm().Bikeselection_function(1);
    EXPECT_EQ(store().getInt(keys::Bike_number), 1);
    EXPECT_TRUE(mm().modes->activeSelf());
    EXPECT_FALSE(mm().Bikes_selection->activeSelf());
}

TEST_F(Showroom, ButtonThreeGoesBackAndFourAsksToBuy) {
    mm().Car_selection->setActive(true);
    mm().Right();
    mm().Carselection_function(4);
    EXPECT_TRUE(mm().confrm_pop->activeSelf());
    // Going back also turns the showroom to its first page, although Right() had left it on the
    // second.
    mm().Carselection_function(3);
    EXPECT_FALSE(mm().Car_selection->activeSelf());
    EXPECT_TRUE(mm().Vehicle_Selection->activeSelf());
    EXPECT_TRUE(mm().Car_car1->activeSelf());
    EXPECT_FALSE(mm().Car_car2->activeSelf());
}

// The class in Mode, the starting coins, and which of the two unlocks the purchase should write.
struct BuyCase {
    const char* mode;
    int coins;
    bool carBought, bikeBought;
};

void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.mode << " with " << c.coins;
}

// Showroom already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ShowroomBuy : public Showroom, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShowroomBuy, BuysWithAtLeastTheFullPriceForTheClassInMode) {
    const BuyCase& c = GetParam();
    store().setString(keys::Mode, c.mode);
    store().setInt(keys::Game_coins, c.coins);
    // With both showrooms open, one Right() puts both on their second page. The markers of the
    // class that was not bought can then be checked as well.
    mm().Car_selection->setActive(true);
    mm().Bikes_selection->setActive(true);
    mm().Right();
    // The car showroom's button is used in every case, bikes included: Mode decides what is
    // bought, not the button that raised the popup.
    mm().Carselection_function(4);
    mm().Buy_Coins("buy");
    const bool bought = c.carBought || c.bikeBought;
    EXPECT_EQ(store().getString(keys::Unlock_car), c.carBought ? "true" : "");
    EXPECT_EQ(store().getString(keys::Unlock_bike), c.bikeBought ? "true" : "");
    // 45000 coins become 15000 after a bike purchase, while 90000 stay whole when Mode names no
    // vehicle class.
    EXPECT_EQ(store().getInt(keys::Game_coins), bought ? c.coins - 30000 : c.coins);
    EXPECT_FALSE(mm().confrm_pop->activeSelf());
    EXPECT_EQ(mm().Nocoins_Pop->activeSelf(), !bought);
    EXPECT_TRUE(mm().Car_car2->activeSelf()) << "a purchase does not choose the vehicle";
    // Gives the markers a frame to follow the new unlock state before they are read.
    engine.frame(kFrame);
    EXPECT_EQ(carMarkers(), std::vector<bool>(3, !c.carBought));
    EXPECT_EQ(bikeMarkers(), std::vector<bool>(3, !c.bikeBought));
}

// 29999 and 30000 bracket the price. The "store" case has ample coins but no class to buy for, so
// it must end like a refusal.
INSTANTIATE_TEST_SUITE_P(Balances, ShowroomBuy,
                         ::testing::Values(BuyCase{"car", 29999, false, false},
                                           BuyCase{"car", 30000, true, false},
                                           BuyCase{"bike", 30000, false, true},
                                           BuyCase{"bike", 45000, false, true},
                                           BuyCase{"store", 90000, false, false}));

// "no" closes both popups and keeps the showroom, while "store" closes the showrooms too and opens
// the store panel.
TEST_F(Showroom, ThePopupsStoreAndNoButtons) {
    mm().Car_selection->setActive(true);
    mm().confrm_pop->setActive(true);
    mm().Nocoins_Pop->setActive(true);
    mm().Buy_Coins("no");
    EXPECT_FALSE(mm().confrm_pop->activeSelf());
    EXPECT_FALSE(mm().Nocoins_Pop->activeSelf());
    EXPECT_TRUE(mm().Car_selection->activeSelf());
    // Raised again because "no" has just closed it; the "store" answer is given from this popup.
    mm().Nocoins_Pop->setActive(true);
    mm().Buy_Coins("store");
    EXPECT_FALSE(mm().Nocoins_Pop->activeSelf());
    EXPECT_FALSE(mm().Car_selection->activeSelf());
    EXPECT_FALSE(mm().Bikes_selection->activeSelf());
    EXPECT_TRUE(mm().store->activeSelf());
}

// Looking at the locked second vehicle and leaving by any way back must not leave the lock,
// the price and UNLOCK over vehicle 1 on the next visit, where they would cover its SELECT.
TEST_F(Showroom, LeavingFromTheLockedPageReopensOnVehicleOneWithoutMarkers) {
    // A named way out of the showrooms, so that every route goes through the same checks.
    struct Exit {
        const char* name;
        std::function<void(game::MainMenu_Manger&)> leave;
    };
    const std::vector<Exit> exits = {
        {"car button 3", [](auto& m) { m.Carselection_function(3); }},
        {"bike button 3", [](auto& m) { m.Bikeselection_function(3); }},
        {"class selection back",
         [](auto& m) {
             // This route closes the showrooms by hand, so their own back buttons never run and
             // the class selection's "back" has to do the resetting.
             m.Car_selection->setActive(false);
             m.Bikes_selection->setActive(false);
             m.Vehicle_Selection->setActive(true);
             m.VehicleSelection_function("back");
         }},
    };
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.name);
        mm().Car_selection->setActive(true);
        mm().Bikes_selection->setActive(true);
        mm().Right();
        run(kFrame);
        // Makes sure the markers really were up before leaving; without that, the checks after the
        // return would prove nothing.
        ASSERT_EQ(carMarkers(), std::vector<bool>(3, true));
        ASSERT_EQ(bikeMarkers(), std::vector<bool>(3, true));
        // Each route must reset both showrooms: car button 3 is also expected to return the bikes
        // to vehicle 1, and bike button 3 the cars.
        e.leave(mm());
        mm().Car_selection->setActive(true);
        mm().Bikes_selection->setActive(true);
        run(kFrame);
        EXPECT_TRUE(mm().Car_car1->activeSelf());
        EXPECT_TRUE(mm().Bike_bike1->activeSelf());
        EXPECT_EQ(carMarkers(), std::vector<bool>(3, false));
        EXPECT_EQ(bikeMarkers(), std::vector<bool>(3, false));
        // Closes what was reopened, so the next route starts with both showrooms shut.
        mm().Car_selection->setActive(false);
        mm().Bikes_selection->setActive(false);
    }
}

TEST_F(Showroom, MarkersFollowThePageOnScreenWhateverItOpensOn) {
    struct Case {
        // The page shown, the stored unlock, and whether markers are due.
        bool secondPage, unlocked, markers;
    };
    // All four combinations of page and unlock; markers are due in just one, the second page while
    // still locked.
    for (const Case c : {Case{false, false, false}, Case{true, false, true},
                         Case{true, true, false}, Case{false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "page " << (c.secondPage ? 2 : 1)
                                          << (c.unlocked ? " unlocked" : " locked"));
        // Locked is written here as "false", where other tests leave the key unset; both have to
        // count as locked.
        store().setString(keys::Unlock_car, c.unlocked ? "true" : "false");
        store().setString(keys::Unlock_bike, c.unlocked ? "true" : "false");
        // The pages are set directly, without Right() or Left(), so the markers cannot be
        // corrected by browsing and must be worked out from the page that is active.
        mm().Car_car1->setActive(!c.secondPage);
        mm().Car_car2->setActive(c.secondPage);
        mm().Bike_bike1->setActive(!c.secondPage);
        mm().Bike_bike2->setActive(c.secondPage);
        // Stale markers from an earlier visit, the opposite of what the page wants.
        for (auto* m : {&mm().car_buy, &mm().car_lock, &mm().car_price, &mm().bike_buy,
                        &mm().bike_lock, &mm().bike_price})
            (*m)->setActive(!c.markers);
        mm().Car_selection->setActive(true);
        mm().Bikes_selection->setActive(true);
        // One frame with the showrooms open must be enough to replace the stale markers.
        run(kFrame);
        EXPECT_EQ(carMarkers(), std::vector<bool>(3, c.markers));
        EXPECT_EQ(bikeMarkers(), std::vector<bool>(3, c.markers));
    }
}

} // namespace
