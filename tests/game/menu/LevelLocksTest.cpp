/*
 * Checks which level locks stand open on the car and bike level screens, and what opens and shuts
 * them. Opening a screen derives its locks from the stored mode, vehicle number and that vehicle's
 * progress; a finished rewarded video opens a tapped lock on top, until the screen closes. The
 * screens and the ads manager meet through per-engine instances and the video_unlock entry in the
 * store, so the tests drive clicks and time, then read both locks and store. In the lock vectors,
 * true means still locked.
 */
#include "MenuFixture.h"

using namespace menutest;
using eng::LogLevel;

namespace {

// One stored state and the number of locks it should open. mode and bikeScreen are set apart so a
// row can pair a class with the other class's screen.
struct OpeningCase {
    const char* mode;
    int vehicle;
    const char* progressKey;
    int progress;
    bool bikeScreen;
    int open; // locks 0..open-1 open afterwards
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.mode << " " << c.vehicle << " " << c.progressKey << "=" << c.progress;
}

class LevelLocksOpening : public MenuTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(LevelLocksOpening, OpensTheLevelsTheVehiclesProgressAllows) {
    const OpeningCase& c = GetParam();
    loadMenu();
    run(kFrame);
    store().setString(keys::Mode, c.mode);
    store().setInt(c.bikeScreen ? keys::Bike_number : keys::Car_number, c.vehicle);
    store().setInt(c.progressKey, c.progress);
    // Seeded with true so the later false proves that opening the screen resets it.
    store().setString(keys::video_unlock, "true");
    auto screen = c.bikeScreen ? mm().Level_select_bike : mm().Level_select;
    screen->setActive(true);
    std::vector<bool> expected(6, true);
    for (int i = 0; i < c.open; ++i)
        expected[i] = false;
    EXPECT_EQ(c.bikeScreen ? bikeLocksActive() : carLocksActive(), expected);
    EXPECT_EQ(store().getString(keys::video_unlock), "false");
    EXPECT_EQ(errors(), 0u);
    screen->setActive(false);
    EXPECT_EQ(c.bikeScreen ? bikeLocksActive() : carLocksActive(), std::vector<bool>(6, true))
        << "closing shuts every lock";
}

// Progress n opens n + 1 locks, capped at the six there are: 3 opens 4, while 6 and 70 both open
// 6. Progress of another car doesn't count, so car 1 with car_two_level at 3 opens just lock 0. A
// mode that doesn't match the screen, or vehicle 3, opens none.
INSTANTIATE_TEST_SUITE_P(
    Progress, LevelLocksOpening,
    ::testing::Values(OpeningCase{"car", 1, keys::car_one_level, 0, false, 1},
                      OpeningCase{"car", 2, keys::car_two_level, 3, false, 4},
                      OpeningCase{"car", 1, keys::car_two_level, 3, false, 1},
                      OpeningCase{"bike", 1, keys::bike_one_level, 6, true, 6},
                      OpeningCase{"bike", 2, keys::bike_two_level, 70, true, 6},
                      OpeningCase{"bike", 1, keys::bike_one_level, 2, false, 0},
                      OpeningCase{"car", 3, keys::car_one_level, 5, false, 0},
                      OpeningCase{"store", 1, keys::car_one_level, 5, false, 0}));

struct VideoCase {
    adsdk::Fill fill;
    adsdk::VideoOutcome outcome;
    bool unlocked;
    const char* logLine;
    LogLevel level;
};

void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << adsdk::fillName(c.fill) << " " << adsdk::videoOutcomeName(c.outcome);
}

class LevelLocksVideo : public MenuTest, public ::testing::WithParamInterface<VideoCase> {};

// Only the car screen has ever been opened, so the bike screen's instance is not set.
TEST_P(LevelLocksVideo, AWatchedVideoOpensTheTappedLockForThisVisitOnly) {
    const VideoCase& c = GetParam();
    adOptions.fill = c.fill;
    adOptions.videoResult = c.outcome;
    store().setString(keys::Mode, "car");
    store().setInt(keys::Car_number, 1);
    loadMenu();
    run(1.0f);
    mm().Level_select->setActive(true);
    run(kFrame);
    ASSERT_EQ(game::LeveL_Lock::instance(engine).get(), menu.carLocks);
    ASSERT_FALSE(game::LevelSelectionBike::instance(engine));
    menu.carLocks->LockClicked(menu.carLocks->LevelLock[4]);
    EXPECT_TRUE(carLocksActive()[4]) << "nothing before the video's answer";
    run(3.0f);
    EXPECT_EQ(engine.log().count(c.level, c.logLine), 1u);
    EXPECT_EQ(carLocksActive()[4], !c.unlocked);
    EXPECT_EQ(store().getString(keys::video_unlock), c.unlocked ? "true" : "false");
    // A skipped video is a warning, not an error, so that row expects zero errors.
    EXPECT_EQ(errors(), c.level == LogLevel::Error ? 1u : 0u);

    // Leaving and reopening works the locks out from progress again. Car 1 has none stored, so
    // just lock 0 is open and the lock 4 that a video opened is shut.
    mm().Back_toMode();
    mm().Level_select->setActive(true);
    EXPECT_EQ(carLocksActive(), (std::vector<bool>{false, true, true, true, true, true}));
    EXPECT_EQ(store().getString(keys::video_unlock), "false");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LevelLocksVideo,
    ::testing::Values(VideoCase{adsdk::Fill::Ready, adsdk::VideoOutcome::Finished, true,
                                "Video completed - Offer a reward to the player", LogLevel::Info},
                      VideoCase{adsdk::Fill::Ready, adsdk::VideoOutcome::Skipped, false,
                                "Video was skipped - Do NOT reward the player", LogLevel::Warning},
                      VideoCase{adsdk::Fill::Ready, adsdk::VideoOutcome::Failed, false,
                                "Video failed to show", LogLevel::Error},
                      VideoCase{adsdk::Fill::Empty, adsdk::VideoOutcome::Finished, false,
                                "Video failed to show", LogLevel::Error}));

// Closing a screen shuts its locks but keeps the tapped one remembered. The bike video at the end
// therefore opens bike lock 5 and car lock 2 together.
TEST_F(MenuTest, LevelLocksAFinishedVideoOpensTheRememberedLockOfBothScreens) {
    store().setString(keys::Mode, "car");
    store().setInt(keys::Car_number, 1);
    loadMenu();
    run(1.0f);
    mm().Level_select->setActive(true);
    run(kFrame);
    menu.carLocks->LockClicked(menu.carLocks->LevelLock[2]);
    run(2.0f);
    mm().Back_toMode();
    store().setString(keys::Mode, "bike");
    store().setInt(keys::Bike_number, 1);
    mm().Level_select_bike->setActive(true);
    run(kFrame);
    menu.bikeLocks->LockClicked(menu.bikeLocks->LevelLock[5]);
    run(2.0f);
    EXPECT_FALSE(bikeLocksActive()[5]);
    EXPECT_FALSE(carLocksActive()[2]) << "the closed car screen's remembered lock opens too";
    EXPECT_EQ(errors(), 0u);
}

// With no LockClicked first, UnLockVideo has no lock to open. No mode is stored either, so all six
// start locked.
TEST_F(MenuTest, LevelLocksUnlockWithoutATappedLockDoesNothing) {
    loadMenu();
    run(kFrame);
    mm().Level_select->setActive(true);
    menu.carLocks->UnLockVideo();
    EXPECT_EQ(carLocksActive(), (std::vector<bool>(6, true)));
    EXPECT_EQ(errors(), 0u);
}

// After the menu is gone, the ads manager still answers, but the screens it would serve read
// as not set, and a video watched in a later scene opens nothing of the dead menu.
TEST_F(MenuTest, LevelLocksInstancesAreNotSetOnceTheirSceneIsGone) {
    store().setString(keys::Mode, "car");
    store().setInt(keys::Car_number, 1);
    loadMenu();
    run(1.0f);
    mm().Level_select->setActive(true);
    mm().Level_select_bike->setActive(true);
    run(kFrame);
    menu.carLocks->LockClicked(menu.carLocks->LevelLock[3]);
    run(2.0f);
    ASSERT_TRUE(game::LeveL_Lock::instance(engine));
    ASSERT_TRUE(game::LevelSelectionBike::instance(engine));
    engine.scenes().load("Game_Play");
    // load just asks for the scene; the frame carries out the change that ends the menu and its
    // lock screens.
    engine.frame(kFrame);
    EXPECT_FALSE(game::LeveL_Lock::instance(engine));
    EXPECT_FALSE(game::LevelSelectionBike::instance(engine));
    ASSERT_TRUE(game::AdsManager::instance(engine));
    // Cleared after the first video so that the true below can come just from the one watched in
    // the new scene.
    store().setString(keys::video_unlock, "false");
    game::AdsManager::instance(engine)->ShowRewardedVideo_Vireo();
    run(3.0f);
    EXPECT_EQ(store().getString(keys::video_unlock), "true");
    EXPECT_EQ(errors(), 0u);
}

} // namespace
