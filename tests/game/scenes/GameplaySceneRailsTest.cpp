// The rails of the ramps and decks: a vehicle that drives up a ramp at an angle and keeps
// going is stopped by the rail and stays on the ramp or the deck, upright, instead of
// running over the open side and hanging there.
#include "GameplayScene.h"

#include "engine/input/Input.h"

#include <glm/gtc/quaternion.hpp>

namespace scenetest {
namespace {

struct Drift {
    const char* name;
    Kind kind;
    int level;
    glm::vec3 start; // a few metres short of the ramp's foot, on its centre line
    float yaw;       // the ramp's direction plus the angle the vehicle drifts off at
    float deckZ;     // the centre line of ramp and deck
    float deckTop;
};

std::ostream& operator<<(std::ostream& os, const Drift& d) {
    return os << d.name;
}

class RampRails : public ::testing::TestWithParam<Drift> {
  protected:
    GameplayEngine g;
};

TEST_P(RampRails, AVehicleDriftingWideIsHeldOnTheRampOrDeck) {
    const Drift& c = GetParam();
    ASSERT_TRUE(g.load(c.kind, 1, c.level));
    g.run(0.5);
    auto players = g.tagged("Player");
    ASSERT_EQ(players.size(), 1u);
    eng::GameObject& v = *players[0];
    v.transform().setPosition(c.start);
    v.transform().setRotation(glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
    g.run(0.5);

    auto* input = g.engine.service<eng::Input>();
    input->injectKey("up", true);
    g.run(4.0);
    input->injectKey("up", false);
    g.run(2.0);

    const glm::vec3 p = v.transform().position();
    EXPECT_LT(std::fabs(p.z - c.deckZ), 3.5f) << "within the rails, at z " << p.z;
    EXPECT_GT(p.y, 0.3f) << "still up on the ramp or the deck";
    EXPECT_LT(p.y, c.deckTop + 0.5f);
    EXPECT_GT(v.transform().up().y, 0.9f) << "on its wheels, not hung over an edge";
    EXPECT_TRUE(g.strayErrors().empty()) << ::testing::PrintToString(g.strayErrors());
}

// Deck A's ramp climbs west from x = -18, deck C's from x = -850, deck B's east from x = 18.
INSTANTIATE_TEST_SUITE_P(
    Decks, RampRails,
    ::testing::Values(
        Drift{"CarUpDeckA", Kind::Car, 1, {-14, 0.1f, -82.5f}, 270 - 16, -82.5f, 1.2f},
        Drift{"CarUpDeckC", Kind::Car, 3, {-846, 0.1f, 120}, 270 + 16, 120, 1.2f},
        Drift{"BikeUpDeckB", Kind::Bike, 1, {14, 0.1f, -122.5f}, 90 + 16, -122.5f, 1.2f}),
    [](const ::testing::TestParamInfo<Drift>& info) { return std::string(info.param.name); });

} // namespace
} // namespace scenetest
