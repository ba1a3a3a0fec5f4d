// A person can finish every level. The autopilot, held to a person's eyes and hands
// (`autopilot human`: it sees the world a quarter of a second late, holds keys for a
// human's while and changes them only a few times a second, turns the phone at a wrist's
// pace), plays every level of every vehicle in timed play. It takes the wheel only when the
// countdown starts, with the vehicle standing where the level put it, so the whole drive
// counts against the clock; each run must end on the complete panel with time left. Level 1
// of each class is also played on the on-screen controls (`autopilot human-touch`), pressed
// through the pointer path a finger takes. Each run prints the time it had left.
#include "GameSession.h"
#include "Script.h"
#include "Vehicle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

namespace e2e {
namespace {

constexpr double kRealLimit = 300.0;

struct HumanRun {
    const Vehicle* vehicle;
    int level;
    const char* hands; // "human" or "human-touch"
};

void PrintTo(const HumanRun& r, std::ostream* os) {
    *os << r.vehicle->name << " level " << r.level << " (" << r.hands << ")";
}

// The timer display the objective banner switches on for the class and level.
std::string timerOf(const Vehicle& v, int level) {
    if (level == 5)
        return "Timers/Plane_Timer";
    if (std::string(v.mode) == "bike" && level != 2 && level != 4)
        return "Timers/Bike_Timer";
    return "Timers/Car_Timer";
}

nlohmann::json readJson(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The first object of the file (depth first) of type Timer that sets FIELD.
const nlohmann::json* timerField(const nlohmann::json& j, const std::string& field) {
    if (j.is_object()) {
        if (j.value("type", "") == "Timer" && j.contains(field))
            return &j[field];
        for (const auto& [key, value] : j.items())
            if (const nlohmann::json* found = timerField(value, field))
                return found;
    } else if (j.is_array()) {
        for (const auto& value : j)
            if (const nlohmann::json* found = timerField(value, field))
                return found;
    }
    return nullptr;
}

// Seconds of game time the level's countdown gives: (sec - 1) + 58 s a minute.
double countdownOf(const Vehicle& v, int level) {
    const nlohmann::json scene = readJson(assetsDir() + "/scenes/" + v.scene + ".json");
    const nlohmann::json timers = readJson(assetsDir() + "/templates/HudTimers.json");
    const nlohmann::json* minutes = timerField(scene, "LevelTime");
    const nlohmann::json* sec = timerField(timers, "sec");
    if (!minutes || !sec || !minutes->is_array() || minutes->size() < std::size_t(level))
        return 0.0;
    return (sec->get<double>() - 1.0) + 58.0 * (*minutes)[level - 1].get<double>();
}

std::string runName(const ::testing::TestParamInfo<HumanRun>& info) {
    const HumanRun& r = info.param;
    return std::string(r.vehicle->mode) + std::to_string(r.vehicle->number) + "_level" +
           std::to_string(r.level) + (std::string(r.hands) == "human" ? "" : "_touch");
}

class HumanPlay : public ::testing::TestWithParam<HumanRun> {};

TEST_P(HumanPlay, CompletesWithinTheCountdown) {
    const HumanRun& r = GetParam();
    const Vehicle& v = *r.vehicle;
    const double countdown = countdownOf(v, r.level);
    ASSERT_GT(countdown, 0.0) << "no countdown for " << v.scene << " level " << r.level;

    Script sc;
    // A card that shows the controls on a class's first level holds the game until it is
    // closed; Return closes it, and does nothing where there is none.
    sc.wait(0.5).key("Return", true).wait(0.1).key("Return", false);
    sc.waitActive(timerOf(v, r.level), 30).dump("start");
    sc.line(std::string("autopilot ") + r.hands);
    sc.waitActive("Complete_panel", countdown + 5.0).dump("complete").quit();
    const std::string number = std::string(v.mode) == "car" ? "Car_number=" : "Bike_number=";
    GameSession game;
    const RunResult run =
        game.play(sc.text(),
                  {"--scene", v.scene, "--set", std::string("Mode=") + v.mode, "--set",
                   number + std::to_string(v.number), "--set", "Free_Time=time", "--set",
                   "Level_Number=" + std::to_string(r.level)},
                  kRealLimit);
    const Dump start = run.dump("start"), complete = run.dump("complete");
    ASSERT_TRUE(start.ok()) << "the countdown never started\n" << run.report();
    ASSERT_TRUE(complete.ok()) << (run.exit.active("Fail_panel") ? "the level failed\n" : "")
                               << run.report();
    EXPECT_FALSE(complete.active("Fail_panel"));
    const double left = countdown - (complete.gameTime() - start.gameTime());
    EXPECT_GT(left, 0.0) << "complete after the countdown ran out";
    std::printf(
        "[ human    ] %s level %d (%s): complete with %.1f s left of %.0f s (%.1f s real)\n",
        v.name, r.level, r.hands, left, countdown, run.realSeconds);
    RecordProperty("seconds_left", std::to_string(left));
}

std::vector<HumanRun> everyLevel() {
    std::vector<HumanRun> runs;
    for (const Vehicle* v : {&kCar1, &kCar2, &kBike1, &kBike2})
        for (int level = 1; level <= 6; ++level)
            runs.push_back({v, level, "human"});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Keys, HumanPlay, ::testing::ValuesIn(everyLevel()), runName);
INSTANTIATE_TEST_SUITE_P(Touch, HumanPlay,
                         ::testing::Values(HumanRun{&kCar1, 1, "human-touch"},
                                           HumanRun{&kBike1, 1, "human-touch"}),
                         runName);

} // namespace
} // namespace e2e
