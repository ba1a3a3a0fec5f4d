#include "UiFixture.h"

#include <cmath>
#include <functional>

namespace eng::test {
namespace {

// Screens the interface must hold on: the reference, a 20:9 phone and a 4:3 tablet. The
// scale is the geometric mean of the width and height ratios (match 0.5).
struct Screen {
    glm::ivec2 size;
    float scale;
};
const Screen kScreens[] = {
    {{1280, 720}, 1.0f},
    {{2400, 1080}, 1.677051f}, // sqrt(2400/1280 * 1080/720)
    {{1024, 768}, 0.923760f},  // sqrt(1024/1280 * 768/720)
};

struct Layout {
    const char* name;
    // Anchors are fractions of the parent, size is added to the span between them, and position
    // moves the pivot away from the same fraction of that span. With x anchors 0 and 0.5, pivot
    // 0.25, position 30 and size 0, the left edge lands at 30 * s and the width is W / 2.
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    // The pixel rect (x, y, w, h) expected on a screen W x H pixels at scale s.
    std::function<glm::vec4(float W, float H, float s)> expected;
};

class RectLayoutTest : public UiFixture, public ::testing::WithParamInterface<Layout> {};

TEST_P(RectLayoutTest, PixelRectOnEveryScreen) {
    const Layout& l = GetParam();
    Canvas* c = canvas();
    GameObject* go = element("Element", &c->gameObject(), l.position, l.size);
    auto* rt = go->getComponent<RectTransform>();
    rt->setAnchors(l.anchorMin, l.anchorMax);
    rt->pivot = l.pivot;
    for (const Screen& screen : kScreens) {
        // The element is built once and only the screen changes, so screenRect has to follow the
        // new size without a frame in between.
        ui->setScreenSize(screen.size);
        auto W = float(screen.size.x), H = float(screen.size.y);
        glm::vec4 want = l.expected(W, H, screen.scale);
        glm::vec4 got = ui->screenRect(*rt);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], want[i], 0.05f) << "component " << i << " at " << W << "x" << H;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        Layout{"CentredBox",
               {.5f, .5f},
               {.5f, .5f},
               {.5f, .5f},
               {0, 0},
               {200, 100},
               [](float W, float H, float s) {
                   // On 2400 x 1080, s is 1.677, so the box starts at 1200 - 167.7 = 1032.3 and
                   // 540 - 83.9 = 456.1 and measures 335.4 by 167.7.
                   return glm::vec4(W / 2 - 100 * s, H / 2 - 50 * s, 200 * s, 100 * s);
               }},
        Layout{"BottomLeftCornerWithOffset",
               {0, 0},
               {0, 0},
               {0, 0},
               {20, 10},
               {100, 50},
               [](float, float, float s) { return glm::vec4(20 * s, 10 * s, 100 * s, 50 * s); }},
        Layout{"TopRightCornerPivotInside",
               {1, 1},
               {1, 1},
               {1, 1},
               {-10, -10},
               {80, 40},
               [](float W, float H, float s) {
                   // The pivot is the box's own top right corner, 10 units in from the screen's.
                   // The left edge is therefore 10 + 80 = 90 units from the right, the bottom edge
                   // 10 + 40 = 50 from the top.
                   return glm::vec4(W - 90 * s, H - 50 * s, 80 * s, 40 * s);
               }},
        Layout{"StretchedWithMargins",
               {0, 0},
               {1, 1},
               {.5f, .5f},
               {0, 0},
               {-20, -20},
               [](float W, float H, float s) {
                   // A negative size shrinks the stretched span: 20 units come off each direction,
                   // and the centred pivot shares them as 10 on either side.
                   return glm::vec4(10 * s, 10 * s, W - 20 * s, H - 20 * s);
               }},
        Layout{"BarAlongTheTop",
               {0, 1},
               {1, 1},
               {.5f, 1},
               {0, 0},
               {0, 60},
               [](float W, float H, float s) { return glm::vec4(0, H - 60 * s, W, 60 * s); }},
        Layout{"LeftHalfPivotOffCentre",
               {0, 0},
               {.5f, 1},
               {.25f, .5f},
               {30, 0},
               {0, 0},
               [](float W, float H, float s) { return glm::vec4(30 * s, 0, W / 2, H); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    glm::ivec2 screen;
    float match;
    float scale;
};

TEST(CanvasScaleTest, MatchBlendsWidthAndHeightOnALogScale) {
    // Match 0 takes the width ratio alone, 2400 / 1280 = 1.875, and match 1 the height ratio, 1080
    // / 720 = 1.5. Halfway, the log scale gives sqrt(1.875 * 1.5) = 1.677, as in kScreens, where a
    // plain average would give 1.6875. With equal ratios the match makes no difference.
    const ScaleCase cases[] = {
        {{2560, 1440}, 0.5f, 2.0f}, {{2400, 1080}, 0.0f, 1.875f},   {{2400, 1080}, 1.0f, 1.5f},
        {{1024, 768}, 0.0f, 0.8f},  {{1024, 768}, 1.0f, 1.066667f}, {{640, 360}, 0.25f, 0.5f},
    };
    for (const ScaleCase& c : cases)
        EXPECT_NEAR(Canvas::scaleFor(glm::vec2(c.screen), {1280, 720}, c.match), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// Matching by aspect keeps the whole reference area on screen: the narrower ratio wins.
TEST(CanvasScaleTest, MatchByAspectFitsTheReferenceAreaOnEveryShape) {
    const ScaleCase cases[] = {
        {{800, 600}, 0, 0.625f}, {{1280, 720}, 0, 1.0f},  {{1366, 768}, 0, 1.066667f},
        {{2340, 1080}, 0, 1.5f}, {{2560, 1080}, 0, 1.5f}, {{1024, 768}, 0, 0.8f},
    };
    for (const ScaleCase& c : cases) {
        float s = Canvas::scaleByAspect(glm::vec2(c.screen), {1280, 720});
        EXPECT_NEAR(s, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_GE(c.screen.x / s, 1280 - 0.01f);
        EXPECT_GE(c.screen.y / s, 720 - 0.01f);
    }
}

// On a notched screen a cover layer still reaches the edges, while what is anchored in it
// keeps clear of the insets, and a press lands where the control is drawn.
TEST_F(UiFixture, SafeInsetsMoveAnchoredControlsButNotCoverLayers) {
    ui->setScreenSize({2340, 1080});
    ui->setSafeInsets({120, 0, 60, 30}); // left, bottom, right, top
    Canvas* c = canvas();
    c->matchByAspect = true;
    GameObject* panel = element("Panel", &c->gameObject(), {0, 0}, {0, 0});
    panel->getComponent<RectTransform>()->stretch();
    Button* corner = button("Corner", panel, {0, 0}, {100, 50});
    auto* rt = corner->gameObject().getComponent<RectTransform>();
    rt->setAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};

    const float s = 1050.0f / 720.0f; // the safe height rules on this wide screen
    EXPECT_EQ(ui->screenRect(*panel), glm::vec4(0, 0, 2340, 1080));
    glm::vec4 r = ui->screenRect(*rt);
    EXPECT_NEAR(r.x, 120, 0.05f);
    EXPECT_NEAR(r.y + r.w, 1050, 0.05f);
    EXPECT_NEAR(r.z, 100 * s, 0.05f);

    int clicks = 0;
    corner->addClickListener([&] { ++clicks; });
    tap(centreOf(&corner->gameObject()));
    tap({60, 1060}); // inside the notch, where the control would sit without insets
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ChildLaysOutInsideItsParentAndTurnsWithIt) {
    ui->setScreenSize({2400, 1080});
    const float s = 1.677051f;
    Canvas* c = canvas();
    GameObject* panel = element("Panel", &c->gameObject(), {100, 0}, {400, 200});
    GameObject* knob = element("Knob", panel, {0, 0}, {50, 50});
    auto* krt = knob->getComponent<RectTransform>();
    // Anchor and pivot are both the middle of the right side, so the knob's right edge touches the
    // panel's right edge from inside.
    krt->setAnchors({1, .5f}, {1, .5f});
    krt->pivot = {1, .5f};

    glm::vec4 r = ui->screenRect(*krt);
    // The panel's centre is 100 units right of the screen's, its edge 200 further, and the knob
    // reaches 50 back: 1200 + 250 * s, about 1619.3.
    EXPECT_NEAR(r.x, 1200 + (100 + 200 - 50) * s, 0.05f);
    EXPECT_NEAR(r.y, 540 - 25 * s, 0.05f);
    EXPECT_NEAR(r.z, 50 * s, 0.05f);

    // A quarter turn of the panel about its centre carries the knob to the top middle.
    panel->getComponent<RectTransform>()->rotation = 90.0f;
    // Positive angles turn counterclockwise, so the right side becomes the top. The rect returned
    // is the upright box around the turned shape, which is why the 400 by 200 panel reads as 200
    // by 400 below.
    r = ui->screenRect(*krt);
    EXPECT_NEAR(r.x + r.z / 2, 1200 + 100 * s, 0.05f);
    EXPECT_NEAR(r.y + r.w, 540 + 200 * s, 0.05f);
    glm::vec4 p = ui->screenRect(*panel->getComponent<RectTransform>());
    EXPECT_NEAR(p.z, 200 * s, 0.05f);
    EXPECT_NEAR(p.w, 400 * s, 0.05f);
}

TEST_F(UiFixture, ObjectOutsideAnyCanvasHasNoScreenRect) {
    GameObject* loose = engine.createObject("Loose");
    auto* rt = loose->addComponent<RectTransform>();
    // With no canvas there is no scale and no screen to lay out on, and the answer is an all-zero
    // rect.
    EXPECT_EQ(ui->screenRect(*rt), glm::vec4(0.0f));
}

} // namespace
} // namespace eng::test
