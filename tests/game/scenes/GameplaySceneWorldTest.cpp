// The moving world of the real gameplay scenes: traffic that ends the level a second after
// the player's vehicle touches it, and the departing airport plane that is replaced every
// twenty seconds.
#include "GameplayScene.h"

namespace scenetest {
namespace {

class GameplaySceneWorld : public ::testing::TestWithParam<Case> {
  protected:
    GameplayEngine g;
};

// Puts the player's vehicle on the first traffic vehicle it finds: its hit box takes the
// player's body in, and the level fails one second of game time later.
TEST_P(GameplaySceneWorld, TouchingTrafficFailsTheLevelASecondLater) {
    const Case c = GetParam();
    ASSERT_TRUE(g.load(c.kind, c.vehicle, c.level));
    g.run(0.5);
    auto players = g.tagged("Player");
    ASSERT_EQ(players.size(), 1u);
    eng::GameObject* traffic = nullptr;
    for (eng::GameObject* t : g.tagged("Traffic"))
        if (t->getComponent<eng::Rigidbody>())
            traffic = t;
    ASSERT_NE(traffic, nullptr);
    g.teleport(*players[0], traffic->transform(), 0.5f);
    g.run(0.5);
    EXPECT_FALSE(g.active("HudCanvas/Fail_panel")) << "not at once";
    g.run(1.0);
    EXPECT_TRUE(g.active("HudCanvas/Fail_panel"));
    EXPECT_TRUE(g.strayErrors().empty()) << ::testing::PrintToString(g.strayErrors());
}

TEST_P(GameplaySceneWorld, TheDepartingPlaneIsReplacedEveryTwentySeconds) {
    const Case c = GetParam();
    ASSERT_TRUE(g.load(c.kind, c.vehicle, c.level));
    eng::GameObject* first = g.find("DeparturePlane");
    ASSERT_NE(first, nullptr);
    const eng::Ref<eng::GameObject> plane(first);
    g.run(19.5);
    EXPECT_TRUE(plane) << "it lives twenty seconds";
    g.run(1.0);
    EXPECT_FALSE(plane);
    std::vector<eng::GameObject*> planes;
    for (const auto& o : g.engine.scene().objects())
        if (!o->destroyed() && o->activeInHierarchy() && o->name() == "DeparturePlane")
            planes.push_back(o.get());
    ASSERT_EQ(planes.size(), 1u) << "exactly one successor";
    eng::Transform* model = planes[0]->transform().find("Plane");
    ASSERT_NE(model, nullptr);
    EXPECT_LT(planar(model->position(), {-350, 0, 282}), 20.0f)
        << "the successor starts again at the holding point";
    EXPECT_TRUE(g.strayErrors().empty()) << ::testing::PrintToString(g.strayErrors());
}

// A road level of each scene, one driven by car and one by the truck of the motorbike scene.
INSTANTIATE_TEST_SUITE_P(RoadLevels, GameplaySceneWorld,
                         ::testing::Values(Case{Kind::Car, 1, 1}, Case{Kind::Car, 2, 4},
                                           Case{Kind::Bike, 1, 2}, Case{Kind::Bike, 2, 3}),
                         caseName);

} // namespace
} // namespace scenetest
