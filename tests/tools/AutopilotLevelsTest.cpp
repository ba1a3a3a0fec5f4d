// The bot plays the real levels: every level of every vehicle of both gameplay scenes, loaded
// as the menu leaves the store, with the real physics, traffic and parking zones. Each must
// end on the complete panel, never the fail panel, within the level's countdown (counted
// here from the scene's start, so the objective banner's seconds count against the bot),
// and the same run played twice must end on the same frame with the vehicle in the same
// place.
#include "tests/tools/AutopilotWorld.h"

#include "game/flow/GamePlay.h"
#include "game/flow/Timer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace autopilot_test {
namespace {

struct Level {
    const char* scene;
    const char* mode;
    int vehicle;
    int level;
};

std::ostream& operator<<(std::ostream& out, const Level& l) {
    return out << l.scene << " " << l.mode << " " << l.vehicle << " level " << l.level;
}

std::string levelName(const ::testing::TestParamInfo<Level>& info) {
    return std::string(info.param.mode) + std::to_string(info.param.vehicle) + "_level" +
           std::to_string(info.param.level);
}

struct Outcome {
    bool loaded = false;
    long long frames = 0;   // until the complete or fail panel showed
    double seconds = 0.0;   // game time then
    double countdown = 0.0; // what the level's timer gives
    bool completed = false;
    bool failed = false;
    glm::vec3 where{0.0f}; // the bot's vehicle then
    std::string journal;   // the bot's own log lines
};

// (sec - 1) + 58 s for every minute of LevelTime: the timer turns each minute into 59 s
// and ends the level when the whole seconds of the last one reach zero.
double countdownOf(eng::Engine& engine, int level) {
    for (const auto& o : engine.scene().objects())
        for (game::Timer* t : o->getComponents<game::Timer>())
            if (level >= 1 && level <= t->LevelTime.count())
                return (t->sec - 1.0) + 58.0 * t->LevelTime[level - 1];
    return 0.0;
}

Outcome play(const Level& l) {
    Outcome out;
    AutopilotWorld w;
    out.loaded = w.loadLevel(l.scene, l.mode, l.vehicle, l.level);
    if (!out.loaded)
        return out;
    out.countdown = countdownOf(w.engine, l.level);
    const long long limit = static_cast<long long>((out.countdown + 30.0) * 60.0);
    for (; out.frames < limit; ++out.frames) {
        w.frame();
        game::GamePlay* gp = game::GamePlay::instance(w.engine).get();
        if (!gp)
            continue;
        out.completed = gp->Complete_panel && gp->Complete_panel->activeInHierarchy();
        out.failed = gp->Fail_panel && gp->Fail_panel->activeInHierarchy();
        if (out.completed || out.failed)
            break;
    }
    out.seconds = w.time();
    if (eng::GameObject* v = w.pilot->vehicle().object())
        out.where = v->transform().position();
    for (const eng::LogEntry& e : w.engine.log().entries())
        if (e.text.rfind("autopilot", 0) == 0)
            out.journal += e.text + "\n";
    return out;
}

class AutopilotLevels : public ::testing::TestWithParam<Level> {};

TEST_P(AutopilotLevels, CompletesWithinTheCountdown) {
    const Level& l = GetParam();
    if (!sceneExists(l.scene))
        GTEST_SKIP() << l.scene << " is not there yet";
    const Outcome o = play(l);
    ASSERT_TRUE(o.loaded);
    ASSERT_GT(o.countdown, 0.0) << "the scene's timer has no time for the level";
    EXPECT_FALSE(o.failed) << "failed at " << o.seconds << " s\n" << o.journal;
    EXPECT_TRUE(o.completed) << "not complete after " << o.seconds << " s\n" << o.journal;
    EXPECT_LT(o.seconds, o.countdown) << o.journal;
    std::printf("%s %s %d level %d: complete at %.1f s of a %.0f s countdown\n", l.scene, l.mode,
                l.vehicle, l.level, o.seconds, o.countdown);
    RecordProperty("completed_at_s", std::to_string(o.seconds));
    RecordProperty("countdown_s", std::to_string(o.countdown));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AutopilotLevels,
    ::testing::Values(Level{"Game_Play", "car", 1, 1}, Level{"Game_Play", "car", 1, 2},
                      Level{"Game_Play", "car", 1, 3}, Level{"Game_Play", "car", 1, 4},
                      Level{"Game_Play", "car", 1, 5}, Level{"Game_Play", "car", 1, 6},
                      Level{"Game_Play", "car", 2, 1}, Level{"Game_Play", "car", 2, 2},
                      Level{"Game_Play", "car", 2, 3}, Level{"Game_Play", "car", 2, 4},
                      Level{"Game_Play", "car", 2, 5}, Level{"Game_Play", "car", 2, 6},
                      Level{"Game_Play_Bike", "bike", 1, 1}, Level{"Game_Play_Bike", "bike", 1, 2},
                      Level{"Game_Play_Bike", "bike", 1, 3}, Level{"Game_Play_Bike", "bike", 1, 4},
                      Level{"Game_Play_Bike", "bike", 1, 5}, Level{"Game_Play_Bike", "bike", 1, 6},
                      Level{"Game_Play_Bike", "bike", 2, 1}, Level{"Game_Play_Bike", "bike", 2, 2},
                      Level{"Game_Play_Bike", "bike", 2, 3}, Level{"Game_Play_Bike", "bike", 2, 4},
                      Level{"Game_Play_Bike", "bike", 2, 5}, Level{"Game_Play_Bike", "bike", 2, 6}),
    levelName);

class AutopilotReplays : public ::testing::TestWithParam<Level> {};

// One of each kind: a car's two stages, the oil truck among the traffic, a motorbike into
// the cargo hold, the flight.
TEST_P(AutopilotReplays, SameRunEndsOnTheSameFrameInTheSamePlace) {
    const Level& l = GetParam();
    if (!sceneExists(l.scene))
        GTEST_SKIP() << l.scene << " is not there yet";
    const Outcome a = play(l);
    const Outcome b = play(l);
    ASSERT_TRUE(a.completed) << a.journal;
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.where, b.where);
    EXPECT_EQ(a.journal, b.journal);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AutopilotReplays,
                         ::testing::Values(Level{"Game_Play", "car", 1, 1},
                                           Level{"Game_Play", "car", 2, 4},
                                           Level{"Game_Play_Bike", "bike", 1, 3},
                                           Level{"Game_Play_Bike", "bike", 2, 5}),
                         levelName);

} // namespace
} // namespace autopilot_test
