// The radar of the shipped heads-up display, read the way a player reads it: where the drawn
// arrow's tip points on the screen, and where a target's dot lands next to it, as the car turns.
#include "../../fixtures/flow/HudFixture.h"

#include "engine/core/FieldTraits.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"
#include "game/minimap/MapCanvasController.h"
#include "game/minimap/MapMarker.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <cmath>


namespace {

constexpr glm::vec2 kScreen{1280.0f, 720.0f};

struct HeadingCase {
    float heading; // degrees, clockwise seen from above: 0 is +z, 90 is +x
    float pitch;   // a climbing plane or a car on a ramp
    float roll;    // a leaning bike
    bool rotateMap;
};

class RadarHeading : public ::testing::TestWithParam<HeadingCase>,
                     protected flowtest::HudFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(loadHud("car", 1)); }
    glm::vec2 onScreen(eng::GameObject& go, glm::vec2 local) {
        auto node = eng::UiTree::nodeOf(go, kScreen);
        EXPECT_TRUE(node.has_value()) << go.path();
        return node ? glm::vec2(node->toScreen * glm::vec3(local, 1.0f)) : glm::vec2(0.0f);
    }
    glm::vec2 centreOf(eng::GameObject& go) {
        auto node = eng::UiTree::nodeOf(go, kScreen);
        return node ? onScreen(go, node->rect.center()) : glm::vec2(0.0f);
    }
    // The screen direction the drawn arrow points in. The arrow shape points along its rect's
    // local +x, so its tip is the middle of the rect's right edge.
    glm::vec2 arrowDirection() {
        eng::GameObject& glyph = at("MapArrow/Glyph");
        auto* image = glyph.getComponent<eng::Image>();
        EXPECT_TRUE(image && image->shape == eng::ImageShape::Arrow)
            << "the radar's heading glyph must have a tip a player can tell from its sides";
        auto node = eng::UiTree::nodeOf(glyph, kScreen);
        const glm::vec2 tip{node->rect.max().x, node->rect.center().y};
        return glm::normalize(onScreen(glyph, tip) - centreOf(glyph));
    }
    static float angleBetween(glm::vec2 a, glm::vec2 b) {
        return glm::degrees(std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)));
    }
};

TEST_P(RadarHeading, ArrowPointsTheWayTheCarFacesAndDotsSitWhereTheTargetsAre) {
    const HeadingCase& c = GetParam();
    auto* radar = at("Radar").getComponent<game::MapCanvasController>();
    ASSERT_NE(radar, nullptr);
    radar->rotateMap = c.rotateMap;

    eng::GameObject& car = at("Car");
    car.transform().setPosition({10.0f, 0.75f, -20.0f});
    car.transform().setEulerAngles({c.pitch, c.heading, c.roll});
    const float h = glm::radians(c.heading);
    const glm::vec3 ahead{std::sin(h), 0.0f, std::cos(h)};
    const glm::vec3 right{std::cos(h), 0.0f, -std::sin(h)};
    // The fixture's two targets stand ahead of the car and to its right, inside the range.
    at("Parking_point").transform().setPosition(car.transform().position() + ahead * 300.0f);
    at("Port_target").transform().setPosition(car.transform().position() + right * 200.0f);
    f.frames(2);

    const glm::vec2 arrow = arrowDirection();
    // North-up: +z is up on the screen and +x right, so the arrow is the heading itself;
    // a map that turns with the car keeps the arrow pointing up.
    const glm::vec2 expected =
        c.rotateMap ? glm::vec2(0.0f, 1.0f) : glm::vec2(std::sin(h), std::cos(h));
    EXPECT_NEAR(angleBetween(expected, arrow), 0.0f, 0.5f)
        << "arrow points at (" << arrow.x << ", " << arrow.y << ")";

    const glm::vec2 centre = centreOf(at("Radar/InnerMap"));
    auto dot = [&](const char* target) {
        auto* marker = at(target).getComponent<game::MapMarker>();
        EXPECT_TRUE(marker && marker->isVisible()) << target;
        return marker ? centreOf(marker->markerImage->gameObject()) - centre : glm::vec2(0.0f);
    };
    const glm::vec2 front = dot("Parking_point"), side = dot("Port_target");
    EXPECT_NEAR(angleBetween(arrow, front), 0.0f, 0.5f) << "the target ahead lies under the tip";
    EXPECT_NEAR(angleBetween(arrow, side), -90.0f, 0.5f)
        << "the target on the right lies a quarter turn clockwise of the tip";
    EXPECT_GT(glm::length(front), glm::length(side)) << "the farther target sits farther out";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RadarHeading,
    ::testing::Values(HeadingCase{0, 0, 0, false}, HeadingCase{30, 0, 0, false},
                      HeadingCase{90, 0, 0, false}, HeadingCase{135, 0, 0, false},
                      HeadingCase{180, 0, 0, false}, HeadingCase{270, 0, 0, false},
                      HeadingCase{315, 0, 0, false}, HeadingCase{90, -12, 0, false},
                      HeadingCase{200, 0, 25, false}, HeadingCase{250, 8, -20, false},
                      HeadingCase{0, 0, 0, true}, HeadingCase{120, 0, 0, true},
                      HeadingCase{300, 0, 15, true}));

} // namespace
