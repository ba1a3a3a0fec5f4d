// The bot at the wheel on a plain road of the test's own: one road north along x = 0, a bay
// on it, and the kit's car from assets/templates.
#include "tests/tools/AutopilotWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace autopilot_test {
namespace {

// One starting pose for the car, yaw in degrees. The text in what labels failures and also becomes
// the test's name.
struct Start {
    const char* what;
    glm::vec3 at;
    float yaw;
};

// Each case writes a small road graph to disk, lets the bot drive the car from its start into the
// bay, and then checks that it stays put until the bot is switched off.
class AutopilotDrive : public ::testing::TestWithParam<Start> {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from overwriting or
        // deleting each other's graph.
        graph = std::filesystem::temp_directory_path() /
                ("autopilot-road-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the test body hands its path to AutopilotWorld.
        std::ofstream(graph) << R"({"nodes": {"A": [0, 0, -50], "B": [0, 0, 200]},
                                    "edges": [["A", "B"]], "laneOffset": 2.5})";
    }
    void TearDown() override { std::filesystem::remove(graph); }
    std::filesystem::path graph;
};

TEST_P(AutopilotDrive, ParksInTheBayAndHoldsItThereOnTheHandbrake) {
    const Start& start = GetParam();
    AutopilotWorld w(true, graph.string());
    w.ground();
    eng::GameObject* car = w.spawn("Car1", start.at + glm::vec3(0, 0.05f, 0), start.yaw);
    ASSERT_TRUE(car);
    StayCounter* bay = w.volume({0, 0, 60}, 0, {3, 2.5f, 6});
    int frames = 0;
    // Gives up after 5400 frames, 90 s at 60 frames a second, so a bot that never parks fails the
    // next check instead of hanging.
    while (bay->stays < 200 && frames++ < 90 * 60)
        w.frame();
    ASSERT_GE(bay->stays, 200) << start.what << ": " << w.pilot->activity();
    EXPECT_EQ(w.pilot->activity(), "holding");
    const glm::vec3 held = car->transform().position();
    EXPECT_NEAR(held.x, 0.0f, 0.5f) << "on the bay's centre line";
    EXPECT_NEAR(held.z, 60.0f, 1.5f);
    // Held: not a centimetre of creep, on the handbrake, until told otherwise.
    for (int i = 0; i < 300; ++i)
        w.frame();
    EXPECT_LT(glm::length(car->transform().position() - held), 0.02f);
    EXPECT_TRUE(w.input->key("space"));
    // 300 frames at 60 a second are 5 s, or 250 physics steps of 0.02 s. Asking for 240 more stays
    // leaves ten to spare.
    EXPECT_GE(bay->stays, 200 + 240);

    w.pilot->setEnabled(false);
    w.frame();
    w.frame();
    EXPECT_FALSE(w.input->key("space"));
    EXPECT_EQ(w.pilot->activity(), "off");
}

// The first start matches the graph's lane offset of 2.5, the second is 12 m from the road's
// centre line, and the third stands at the bay's own centre.
INSTANTIATE_TEST_SUITE_P(Starts, AutopilotDrive,
                         ::testing::Values(Start{"in the lane", {2.5f, 0, 0}, 0.0f},
                                           Start{"off the road", {12.0f, 0, 10}, 0.0f},
                                           Start{"in the bay already", {0, 0, 60}, 0.0f}),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             std::string name = info.param.what;
                             // Test names may not contain spaces, so "in the lane" becomes
                             // "in_the_lane".
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace autopilot_test
