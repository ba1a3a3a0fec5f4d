/*
 * Builds a small radar scene, lets it run whole frames and checks where each marker's icon lands,
 * how opaque it is, how map and arrow turn, and what is logged when a piece is missing. Objects
 * and controller fields are set up inside f.build, before the first frame, because the level's
 * range is applied and the icons are made during that frame. Tests therefore read markerImage only
 * after f.frames. Later changes to positions or flags show up after one more frame.
 */
#include "../../fixtures/flow/RadarScene.h"

#include "game/minimap/UiRotation.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

using flowtest::FlowEngine;
using flowtest::RadarScene;
using game::MapCanvasController;
using game::MapMarker;

namespace {

// SetUp writes level 1 before each test body, so a test that needs another range must overwrite
// the key before its own first frame.
class RadarTest : public ::testing::Test {
  protected:
    FlowEngine f;
    RadarScene r;

    void SetUp() override { f.store().setInt(keys::Level_Number, 1); } // a range of 700

    // Dereferences markerImage, so the marker must have been through a frame first.
    glm::vec2 iconPos(MapMarker& m) {
        return m.markerImage->getComponent<eng::RectTransform>()->anchoredPosition;
    }
    float iconAlpha(MapMarker& m) { return m.markerImage->color.a; }
    // The ASSERT leaves only this helper, not the calling test, which goes on with its next line.
    void expectAt(MapMarker& m, glm::vec2 expected) {
        ASSERT_TRUE(m.isVisible()) << m.gameObject().name();
        const glm::vec2 at = iconPos(m);
        EXPECT_NEAR(at.x, expected.x, 1e-3f) << m.gameObject().name();
        EXPECT_NEAR(at.y, expected.y, 1e-3f) << m.gameObject().name();
    }
};

// An icon's offset is distance / range * 95, along the marker's bearing. East is 350 of 700 away,
// so 0.5 * 95 = 47.5. The rim marker has 420 / 700 * 95 = 57 and 560 / 700 * 95 = 76.
TEST_F(RadarTest, PlacesIconsByBearingAndPlanarDistance) {
    MapMarker *east, *south, *high, *rim, *beyond;
    f.build([&] {
        r.make(f);
        r.player->transform().setPosition({100, 3, 100});
        // Offsets from the player; the radius is 100 and icons of 10 keep 5 inside the rim.
        east = RadarScene::marker(f, "east", {450, 0, 100});
        south = RadarScene::marker(f, "south", {100, 0, -600});
        high = RadarScene::marker(f, "high", {100, 80, 450});          // height does not count
        rim = RadarScene::marker(f, "rim", {100 + 420, 0, 100 + 560}); // exactly 700 away
        beyond = RadarScene::marker(f, "beyond", {100 + 701, 0, 100});
    });
    EXPECT_FALSE(east->markerImage) << "the icon is made when the marker starts";
    f.frames(1);
    EXPECT_EQ(r.controller->radarDistance, 700.0f);
    EXPECT_EQ(r.controller->innerMapRadius, 100.0f);
    expectAt(*east, {47.5f, 0.0f});
    expectAt(*south, {0.0f, -95.0f});
    expectAt(*high, {0.0f, 47.5f});
    expectAt(*rim, {57.0f, 76.0f});
    EXPECT_FLOAT_EQ(iconAlpha(*rim), 1.0f) << "on the rim at full opacity";
    EXPECT_FALSE(beyond->isVisible()) << "beyond the range and hidden";
    EXPECT_EQ(east->markerImage->gameObject().transform().parent(), &r.group->transform());
    EXPECT_EQ(east->markerImage->gameObject().name(), "Marker");
    EXPECT_EQ(east->markerImage->getComponent<eng::RectTransform>()->sizeDelta, glm::vec2(10.0f));

    // The player drives past: the icons follow.
    r.player->transform().setPosition({450, 3, 100});
    // The player now stands at x 450: east is right on it and lands in the centre, height aside,
    // while the marker at x 801 is 351 away and comes into range.
    f.frames(1);
    expectAt(*east, {0.0f, 0.0f});
    expectAt(*beyond, {95.0f * 351.0f / 700.0f, 0.0f});
}

// The distance is laid along +z, so a pinned icon belongs at {0, 95}. Alpha is not read for a
// hidden marker, so its value in such a row has no effect.
struct PinCase {
    float distance;
    bool useOpacity;
    bool visible;
    float alpha;
};
class PinnedToTheRim : public RadarTest, public ::testing::WithParamInterface<PinCase> {};

// With hiding switched off, an icon past the range of 700 is held on the rim up to
// maxRadarDistance. Its expected alpha fits (max - distance) / (max - range): at 1050 that is 350
// / 700 = 0.5.
TEST_P(PinnedToTheRim, FadesWithDistanceDownToTheMinimum) {
    const PinCase& c = GetParam();
    MapMarker* m = nullptr;
    f.build([&] {
        r.make(f);
        r.controller->hideOutOfRadius = false;
        r.controller->useOpacity = c.useOpacity;
        r.controller->maxRadarDistance = 1400.0f;
        m = RadarScene::marker(f, "m", {0, 0, c.distance});
    });
    f.frames(1);
    ASSERT_EQ(m->isVisible(), c.visible);
    // A hidden marker has no placement to compare, and expectAt would fail on it.
    if (!c.visible)
        return;
    expectAt(*m, {0.0f, 95.0f});
    EXPECT_NEAR(iconAlpha(*m), c.alpha, 1e-5f);
}
// At 1330 the fade would be 70 / 700 = 0.1, so 0.3 shows the floor. The maximum itself still
// counts as visible; one unit more hides the icon even with hideOutOfRadius off.
INSTANTIATE_TEST_SUITE_P(Table, PinnedToTheRim,
                         ::testing::Values(PinCase{1050, true, true, 0.5f},
                                           PinCase{1330, true, true, 0.3f}, // raised to the floor
                                           PinCase{1400, true, true, 0.3f},
                                           PinCase{1050, false, true, 1.0f},
                                           PinCase{1401, true, false, 0.0f}));

// The range becomes 1400 and the maximum 2800, so 2100 lies halfway between them: pinned to the
// rim at alpha 0.5. Without scaling the maximum, the marker would be past 1400 and hidden.
TEST_F(RadarTest, ScaleStretchesBothDistances) {
    MapMarker* m = nullptr;
    f.build([&] {
        r.make(f);
        r.controller->scale = 2.0f;
        r.controller->hideOutOfRadius = false;
        r.controller->maxRadarDistance = 1400.0f; // 2800 once scaled
        m = RadarScene::marker(f, "m", {-2100, 0, 0});
    });
    f.frames(1);
    expectAt(*m, {-95.0f, 0.0f});
    EXPECT_NEAR(iconAlpha(*m), 0.5f, 1e-5f);
}

// Four frames run but three errors are expected: in the first one the marker is 5 away, inside the
// range of 10, and the maximum does not matter. At 10.5 it does, and the icon stays at 5 / 10 * 95
// = 47.5 with its old alpha.
TEST_F(RadarTest, MaxDistanceNotBeyondTheRangeIsReportedEachFrameAndKeepsTheLastPlacement) {
    MapMarker* m = nullptr;
    f.store().setInt(keys::Level_Number, 5); // the editor's range of 10 stays
    f.build([&] {
        r.make(f);
        r.controller->hideOutOfRadius = false;
        m = RadarScene::marker(f, "m", {0, 0, 5});
    });
    f.frames(1);
    EXPECT_EQ(r.controller->radarDistance, 10.0f);
    expectAt(*m, {0.0f, 47.5f});
    m->gameObject().transform().setPosition({0, 0, 10.5f});
    f.frames(3);
    EXPECT_EQ(f.errors(MapCanvasController::kBadMax), 3u);
    expectAt(*m, {0.0f, 47.5f});
    EXPECT_FLOAT_EQ(iconAlpha(*m), 1.0f);
}

// The flag is flipped both ways on a running marker, and a single frame is enough for either
// change to show.
TEST_F(RadarTest, InactiveMarkerNeverShowsHoweverClose) {
    MapMarker* m = nullptr;
    f.build([&] {
        r.make(f);
        m = RadarScene::marker(f, "m", {1, 0, 1});
        m->isActive = false;
    });
    f.frames(5);
    EXPECT_FALSE(m->isVisible());
    m->isActive = true;
    f.frames(1);
    EXPECT_TRUE(m->isVisible());
    m->isActive = false;
    f.frames(1);
    EXPECT_FALSE(m->isVisible());
}

// The pair holds the level number and the radarDistance expected after the first frame.
class LevelRange : public RadarTest, public ::testing::WithParamInterface<std::pair<int, float>> {};

// The value 123 belongs to no level, so finding it afterwards proves that the start left the field
// alone.
TEST_P(LevelRange, IsSetWhenTheRadarStarts) {
    f.store().setInt(keys::Level_Number, GetParam().first);
    f.build([&] {
        r.make(f);
        r.controller->radarDistance = 123.0f; // the editor's value
    });
    f.frames(1);
    EXPECT_EQ(r.controller->radarDistance, GetParam().second);
}
// Level 5 and numbers outside 1 to 6 keep the value set in the scene.
INSTANTIATE_TEST_SUITE_P(Table, LevelRange,
                         ::testing::Values(std::pair{1, 700.0f}, std::pair{2, 800.0f},
                                           std::pair{3, 400.0f}, std::pair{4, 1000.0f},
                                           std::pair{5, 123.0f}, std::pair{6, 1000.0f},
                                           std::pair{0, 123.0f}, std::pair{7, 123.0f},
                                           std::pair{-1, 123.0f}));

// The heading stays at 30 throughout. Switching rotateMap between two frames moves the turn from
// the arrow, at -30, to the map, at +30, and one frame brings the arrow back upright.
TEST_F(RadarTest, ArrowTurnsAgainstTheHeadingOrTheMapTurnsWithIt) {
    MapMarker* m = nullptr;
    f.build([&] {
        r.make(f);
        r.player->transform().setEulerAngles({0, 30, 0});
        m = RadarScene::marker(f, "m", {0, 0, 100});
    });
    f.frames(1);
    auto* arrowRect = r.arrow->getComponent<eng::RectTransform>();
    auto* mapRect = r.radar->getComponent<eng::RectTransform>();
    EXPECT_NEAR(game::worldRotation(*arrowRect), -30.0f, 1e-3f);
    EXPECT_EQ(mapRect->rotation, 0.0f);

    r.controller->rotateMap = true;
    f.frames(1);
    EXPECT_NEAR(game::worldRotation(*mapRect), 30.0f, 1e-3f);
    EXPECT_NEAR(game::worldRotation(*arrowRect), 0.0f, 1e-3f);
    auto* iconRect = m->markerImage->getComponent<eng::RectTransform>();
    EXPECT_NEAR(game::worldRotation(*iconRect), 0.0f, 1e-3f) << "icons stay upright";
}

// The second frame shows that the failed lookup is not repeated: the count stays at two. The empty
// group shows that no icon outlives the removed markers.
TEST_F(RadarTest, TwoControllersPlaceNothingAndTheirMarkersGo) {
    f.build([&] {
        r.make(f);
        f.add<MapCanvasController>(*f.object("SecondRadar", r.canvas));
        RadarScene::marker(f, "a", {0, 0, 10});
        RadarScene::marker(f, "b", {0, 0, 20});
    });
    f.frames(2);
    EXPECT_EQ(f.errors(MapCanvasController::kSeveral), 2u) << "one lookup per marker";
    EXPECT_EQ(f.engine.scene().find("a"), nullptr);
    EXPECT_EQ(f.engine.scene().find("b"), nullptr);
    EXPECT_TRUE(r.group->transform().children().empty());
}

// RadarScene::make is not called, so there is no controller to find. The marker also has its
// sprite cleared, and both errors must appear within the one frame.
TEST_F(RadarTest, WithoutARadarMarkersGoAndSayWhy) {
    f.build([&] {
        auto* m = RadarScene::marker(f, "a", {0, 0, 10});
        m->markerSprite.clear();
    });
    f.frames(1);
    EXPECT_EQ(f.errors(MapMarker::kNoSprite), 1u);
    EXPECT_EQ(f.errors(MapCanvasController::kNone), 1u);
    EXPECT_EQ(f.engine.scene().find("a"), nullptr);
    EXPECT_EQ(f.engine.scene().find("Marker"), nullptr) << "no stray icon is left behind";
}

// Each missing piece is reported once over three frames, unlike the bad maximum distance, which is
// reported every frame.
TEST_F(RadarTest, MissingPiecesAreReportedAndTheRadarRunsWithWhatItHas) {
    MapMarker* m = nullptr;
    f.build([&] {
        r.make(f, RadarScene::Include{false, false, false, false});
        m = RadarScene::marker(f, "m", {0, 0, 10});
    });
    f.frames(3);
    for (const char* e : {MapCanvasController::kNoInnerMap, MapCanvasController::kNoArrow,
                          MapCanvasController::kNoGroup, MapCanvasController::kNoPlayer})
        EXPECT_EQ(f.errors(e), 1u) << e;
    EXPECT_FALSE(m->isVisible()) << "nothing to place against without a player";

    // The player's vehicle is created later: the radar picks it up.
    f.build([&] { r.makePlayer(f); });
    // One frame is enough to pick up the late player, and the marker shows although inner map,
    // arrow and group are still absent.
    f.frames(1);
    EXPECT_EQ(r.controller->playerTransform.get(), &r.player->transform());
    EXPECT_TRUE(m->isVisible());
}

// Only the two rotate calls log; the frame before them adds nothing to the count.
TEST_F(RadarTest, ArrowWithoutARectSaysSoEachTimeItIsAsked) {
    game::MapArrow* bare = nullptr;
    f.build([&] { bare = f.add<game::MapArrow>(*f.object("Arrow")); });
    f.frames(1);
    bare->rotate(10.0f);
    bare->rotate(20.0f);
    EXPECT_EQ(f.errors(game::MapArrow::kNoRect), 2u);
}

// A sprite naming a drawn shape leaves the image's sprite empty and sets its shape instead. In
// range nothing fades, so the tint keeps its own alpha of 0.8.
TEST_F(RadarTest, SpriteIsAPngOrADrawnShape) {
    MapMarker *png = nullptr, *star = nullptr;
    f.build([&] {
        r.make(f);
        png = RadarScene::marker(f, "png", {0, 0, 10});
        star = RadarScene::marker(f, "star", {0, 0, 20});
        star->markerSprite = "star";
        star->markerColor = {1, 0, 0, 0.8f};
    });
    f.frames(1);
    EXPECT_EQ(png->markerImage->sprite, "radar/target.png");
    EXPECT_EQ(star->markerImage->sprite, "");
    EXPECT_EQ(star->markerImage->shape, eng::ImageShape::Star);
    EXPECT_EQ(star->markerImage->color, glm::vec4(1, 0, 0, 0.8f)) << "the tint, at full opacity";
    EXPECT_EQ(f.errors(MapMarker::kNoSprite), 0u);
}

// The child count is read after another frame, by which time the icon must have left the group
// along with its marker.
TEST_F(RadarTest, IconDiesWithItsMarker) {
    MapMarker* m = nullptr;
    f.build([&] {
        r.make(f);
        m = RadarScene::marker(f, "m", {0, 0, 10});
    });
    f.frames(1);
    ASSERT_EQ(r.group->transform().childCount(), 1);
    f.engine.destroy(&m->gameObject());
    f.frames(1);
    EXPECT_EQ(r.group->transform().childCount(), 0);
}

// No frame runs here, so the radius must follow the rect as it is at the call. For 200 x 120 it is
// 120 / 2 = 60. Once stretched, sizeDelta is negative and only the laid-out size, 220 - 20 = 200,
// gives 100.
TEST_F(RadarTest, MapRadiusIsTheShorterHalfSideOfTheLaidOutRect) {
    f.build([&] { r.make(f); });
    auto* inner = r.inner->getComponent<eng::RectTransform>();
    inner->sizeDelta = {200, 120};
    auto* map = r.inner->getComponent<game::InnerMap>();
    EXPECT_FLOAT_EQ(map->getMapRadius(), 60.0f);
    inner->setAnchors({0, 0}, {1, 1}); // stretched over the 220 x 220 panel, 20 short
    inner->sizeDelta = {-20, -20};
    EXPECT_FLOAT_EQ(map->getMapRadius(), 100.0f);
}

} // namespace
