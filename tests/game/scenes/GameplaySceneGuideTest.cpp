// The guide to the parking target in the real scene files, for every level of every vehicle:
// the beacon stands over the live target and the on-screen arrow points at it, at each target
// in turn, so both move on with the second stage and to the truck and plane targets.
#include "GameplayScene.h"

#include "engine/ui/UiTree.h"
#include "game/minimap/TargetArrow.h"

#include <cmath>

namespace scenetest {
namespace {

class GameplaySceneGuide : public ::testing::TestWithParam<Case> {
  protected:
    GameplayEngine g;

    eng::GameObject* player() {
        auto players = g.tagged("Player");
        return players.size() == 1 ? players[0] : nullptr;
    }
    glm::vec2 screen() { return glm::vec2(g.engine.service<eng::UiSystem>()->screenSize()); }
    glm::vec2 onScreen(eng::GameObject& go, glm::vec2 local) {
        auto node = eng::UiTree::nodeOf(go, screen());
        EXPECT_TRUE(node.has_value()) << go.path();
        return node ? glm::vec2(node->toScreen * glm::vec3(local, 1.0f)) : glm::vec2(0.0f);
    }

    // The arrow's glyph points along its rect's +x: where it stands and where it points.
    void expectArrowPointsAt(const glm::vec3& target) {
        const std::string path = "HudCanvas/Gameplay_panel/Guide/Target_arrow";
        ASSERT_TRUE(g.active(path)) << "the arrow shows while the target is far";
        eng::GameObject& glyph = *g.find(path + "/Glyph");
        auto node = eng::UiTree::nodeOf(glyph, screen());
        ASSERT_TRUE(node.has_value());
        const glm::vec2 centre = onScreen(glyph, node->rect.center());
        const glm::vec2 tip = onScreen(glyph, {node->rect.max().x, node->rect.center().y});
        const glm::vec2 pointing = glm::normalize(tip - centre);

        eng::Camera* camera = game::TargetArrow::viewCamera(g.engine);
        ASSERT_NE(camera, nullptr);
        const glm::vec2 size = screen();
        const glm::vec3 s = camera->worldToScreen(target, int(size.x), int(size.y));
        const glm::vec2 at(s.x, size.y - s.y);
        const bool inView = s.z > 0 && at.x > 0 && at.x < size.x && at.y > 0 && at.y < size.y;
        if (!inView)
            return; // which side to turn to is the placement table's to check
        const glm::vec2 wanted = glm::normalize(at - centre);
        const float off =
            glm::degrees(std::acos(std::clamp(glm::dot(pointing, wanted), -1.f, 1.f)));
        EXPECT_LT(off, 6.0f) << "the arrow points at the target on the screen";
    }
};

TEST_P(GameplaySceneGuide, BeaconAndArrowFollowTheLiveTarget) {
    const Case c = GetParam();
    ASSERT_TRUE(g.load(c.kind, c.vehicle, c.level));
    g.run(0.5);
    eng::GameObject* point = g.find("Parking_Point");
    eng::GameObject* beacon = g.find("Target_beacon");
    ASSERT_TRUE(point && beacon);
    const int stages = (c.level == 1 || c.level == 3 || c.level == 6) ? 2 : 1;

    for (int stage = 0; stage < stages; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        const glm::vec3 target = point->transform().position();
        EXPECT_LT(planar(beacon->transform().position(), target), 1e-3f)
            << "the beacon stands over the target";
        EXPECT_TRUE(g.active("Target_beacon/Chevron"));
        eng::GameObject* vehicle = player();
        ASSERT_NE(vehicle, nullptr);
        ASSERT_GT(planar(vehicle->transform().position(), target), 20.0f);
        EXPECT_TRUE(g.active("Target_beacon/Column")) << "the light column shows from afar";
        expectArrowPointsAt(target);
        if (c.level == 5)
            break; // a landing ends the level; there is no parking to follow

        // Parked on the target the pointer steps aside and the column gives way.
        g.teleport(*vehicle, point->transform());
        g.run(0.2);
        EXPECT_FALSE(g.active("HudCanvas/Gameplay_panel/Guide/Target_arrow"));
        EXPECT_FALSE(g.active("Target_beacon/Column"));
        if (stage + 1 < stages) {
            g.run(4.5); // the bar fills, and the second vehicle comes a second later
            g.run(3.0);
            EXPECT_GT(planar(point->transform().position(), target), 20.0f)
                << "the target has moved on to the second stage";
        }
    }
    EXPECT_TRUE(g.strayErrors().empty()) << ::testing::PrintToString(g.strayErrors());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, GameplaySceneGuide, ::testing::ValuesIn(allCases()), caseName);

} // namespace
} // namespace scenetest
