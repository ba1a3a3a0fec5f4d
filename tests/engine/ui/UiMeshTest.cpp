#include "UiFixture.h"

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

#include <cmath>

namespace eng::test {
namespace {

using UiMeshTest = UiFixture;

// Every glyph quad must sample exactly as many texel rows as it is tall on screen. A fresh
// atlas grows its page while the first text of a frame is being built; a glyph whose texture
// rows were taken before the growth would read twice its rows and show squashed for that
// one frame (the title's first letters as small capitals).
TEST_F(UiMeshTest, GlyphsOfTheFirstFrameOfNewTextSampleTheirOwnSize) {
    if (!ui->fonts().font(true) || !ui->fonts().font(false))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    ui->setScreenSize({1280, 720});
    Canvas* c = canvas();
    struct Line {
        const char* text;
        float size;
        bool bold;
    };
    // Two texts on one atlas (the same face and size), as a title and its sub-line share one,
    // and a long line that opens a second shelf.
    const Line lines[] = {
        {"AIRPORT", 40, true},
        {"Enjoying the game? Rate us!", 40, true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 ()[]{}@&%$#", 22, false},
    };
    float y = 250;
    for (const Line& l : lines) {
        auto* t = element(l.text, &c->gameObject(), {0, y}, {1240, 120})->addComponent<Text>();
        t->text = l.text;
        t->fontSize = l.size;
        t->bold = l.bold;
        y -= 150;
    }

    UiMesh mesh;
    buildUiMesh(ui->nodes(), ui->fonts(), mesh);
    const AtlasPage& titlePage = *ui->fonts().atlas(true, 40)->pages().front();
    ASSERT_GT(titlePage.height, 32) << "the page must have grown during the build";

    int glyphs = 0;
    for (const UiDraw& d : mesh.draws) {
        if (!d.page)
            continue;
        for (uint32_t i = d.firstIndex; i < d.firstIndex + d.indexCount; i += 6) {
            const UiVertex* q = &mesh.vertices[i / 6 * 4]; // bottom-left, bottom-right, top...
            const float screenRows = q[2].y - q[1].y;
            const float texelRows = (q[1].v - q[2].v) * float(d.page->height);
            EXPECT_NEAR(texelRows, screenRows, 0.01f) << "glyph quad " << i / 6;
            EXPECT_GE(q[2].v, 0.0f);
            EXPECT_LE(q[1].v, 1.0f);
            ++glyphs;
        }
    }
    EXPECT_GT(glyphs, 100);
}

// Only an upright rectangle of one colour, shown whole, may skip the distance and the texture;
// only an opaque one may skip blending. Anything else must keep its soft edges and image.
TEST_F(UiMeshTest, OnlyUprightPlainRectanglesTakeTheFillProgram) {
    ui->setScreenSize({1280, 720});
    struct Case {
        const char* name;
        ImageShape shape;
        float radius, alpha, fill, rotation;
        const char* sprite;
        UiProgram program;
        bool opaque;
    };
    const Case cases[] = {
        {"opaque rect", ImageShape::Rect, 0, 1.0f, 1, 0, "", UiProgram::Fill, true},
        {"see-through rect", ImageShape::Rect, 0, 0.5f, 1, 0, "", UiProgram::Fill, false},
        {"nearly opaque rect", ImageShape::Rect, 0, 0.997f, 1, 0, "", UiProgram::Fill, false},
        {"rounded, no radius", ImageShape::Rounded, 0, 1.0f, 1, 0, "", UiProgram::Fill, true},
        {"rounded", ImageShape::Rounded, 12, 1.0f, 1, 0, "", UiProgram::Shape, false},
        {"partly filled rect", ImageShape::Rect, 0, 1.0f, 0.5f, 0, "", UiProgram::Shape, false},
        {"turned rect", ImageShape::Rect, 0, 1.0f, 1, 30, "", UiProgram::Shape, false},
        {"rect with an image", ImageShape::Rect, 0, 1.0f, 1, 0, "ui/a.png", UiProgram::Sprite,
         false},
        {"circle", ImageShape::Circle, 0, 1.0f, 1, 0, "", UiProgram::Shape, false},
    };
    Canvas* c = canvas();
    GameObject* go = element("Panel", &c->gameObject(), {10, -20}, {400, 200});
    auto* img = go->addComponent<Image>();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        img->shape = k.shape;
        img->radius = k.radius;
        img->color = {0.2f, 0.4f, 0.6f, k.alpha};
        img->fillAmount = k.fill;
        img->sprite = k.sprite;
        go->getComponent<RectTransform>()->rotation = k.rotation;
        frame();
        UiMesh mesh;
        buildUiMesh(ui->nodes(), ui->fonts(), mesh);
        ASSERT_EQ(mesh.draws.size(), 1u);
        EXPECT_EQ(mesh.draws[0].program, k.program);
        EXPECT_EQ(mesh.draws[0].opaque, k.opaque);
        if (k.program != UiProgram::Fill)
            continue;
        // A fill's quad is its rect exactly: no room for a soft edge it does not have.
        ASSERT_EQ(mesh.quads(), 1u);
        const glm::vec4 r = ui->screenRect(*go->getComponent<RectTransform>());
        EXPECT_NEAR(mesh.vertices[0].x, r.x, 1e-3f);
        EXPECT_NEAR(mesh.vertices[0].y, r.y, 1e-3f);
        EXPECT_NEAR(mesh.vertices[2].x, r.x + r.z, 1e-3f);
        EXPECT_NEAR(mesh.vertices[2].y, r.y + r.w, 1e-3f);
    }
}

// Icons made of distance and colour alone are drawn from a texture of their coverage whose
// texels are the screen's pixels, turned or not; those that darken a rim, read an image or
// would need too big a texture keep the icon program.
TEST_F(UiMeshTest, PlainIconsAreDrawnFromCoverageLaidOnThePixels) {
    ui->setScreenSize({1280, 720});
    struct Case {
        const char* name;
        ImageShape shape;
        const char* sprite;
        float rotation, size;
        bool raster;
    };
    const Case cases[] = {
        {"arrow", ImageShape::Arrow, "", 0, 60, true},
        {"turned arrow", ImageShape::Arrow, "", 30, 60, true},
        {"lock", ImageShape::Lock, "", 0, 60, true},
        {"coin", ImageShape::Coin, "", 0, 60, false},
        {"star with an image", ImageShape::Star, "ui/a.png", 0, 60, false},
        {"a screen-sized star", ImageShape::Star, "", 0, 700, false},
    };
    Canvas* c = canvas();
    GameObject* go = element("Icon", &c->gameObject(), {13.3f, -20.6f}, {60, 60});
    auto* img = go->addComponent<Image>();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        img->shape = k.shape;
        img->sprite = k.sprite;
        auto* rt = go->getComponent<RectTransform>();
        rt->rotation = k.rotation;
        rt->sizeDelta = {k.size, k.size};
        frame();
        UiMesh mesh;
        buildUiMesh(ui->nodes(), ui->fonts(), mesh);
        ASSERT_EQ(mesh.draws.size(), 1u);
        const UiDraw& d = mesh.draws[0];
        EXPECT_EQ(d.icon.has_value(), k.raster);
        EXPECT_EQ(d.program, k.raster ? UiProgram::Glyph : UiProgram::Icon);
        if (!k.raster)
            continue;
        ASSERT_EQ(mesh.quads(), 1u);
        // Every corner's texel position is its pixel position less one whole-pixel origin.
        const glm::vec2 size(float(d.icon->width), float(d.icon->height));
        const glm::vec2 origin = glm::vec2(mesh.vertices[0].x, mesh.vertices[0].y) -
                                 glm::vec2(mesh.vertices[0].u, mesh.vertices[0].v) * size;
        EXPECT_NEAR(origin.x, std::round(origin.x), 1e-3f);
        EXPECT_NEAR(origin.y, std::round(origin.y), 1e-3f);
        for (int i = 1; i < 4; ++i) {
            const UiVertex& v = mesh.vertices[std::size_t(i)];
            EXPECT_NEAR(v.x - v.u * size.x, origin.x, 1e-3f);
            EXPECT_NEAR(v.y - v.v * size.y, origin.y, 1e-3f);
            EXPECT_GE(v.u, 0.0f);
            EXPECT_LE(v.u, 1.0f);
        }
        const glm::vec4 r = ui->screenRect(*rt);
        const glm::vec2 centre = origin + d.icon->centre;
        EXPECT_NEAR(centre.x, r.x + r.z * 0.5f, 1e-2f);
        EXPECT_NEAR(centre.y, r.y + r.w * 0.5f, 1e-2f);
    }
}

// Runs of one state come together across others they do not overlap, in their own order; a
// quad drawn over one of another state stays above it.
TEST_F(UiMeshTest, RunsOfOneStateJoinAcrossQuadsTheyDoNotOverlap) {
    ui->setScreenSize({1280, 720});
    struct Case {
        const char* name;
        float thirdX; // where the second rounded box goes; the rect sits at 0
        std::vector<UiProgram> programs;
    };
    const Case cases[] = {
        {"apart", 400, {UiProgram::Shape, UiProgram::Fill}},
        {"over the rect", 50, {UiProgram::Shape, UiProgram::Fill, UiProgram::Shape}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas* c = canvas();
        const auto add = [&](const char* name, float x, ImageShape shape) {
            GameObject* go = element(name, &c->gameObject(), {x, 0}, {120, 120});
            auto* img = go->addComponent<Image>();
            img->shape = shape;
            img->radius = 20;
        };
        add("First", -400, ImageShape::Rounded);
        add("Rect", 0, ImageShape::Rect);
        add("Second", k.thirdX, ImageShape::Rounded);
        frame();
        UiMesh mesh;
        buildUiMesh(ui->nodes(), ui->fonts(), mesh);
        ASSERT_EQ(mesh.draws.size(), k.programs.size());
        for (std::size_t d = 0; d < k.programs.size(); ++d)
            EXPECT_EQ(mesh.draws[d].program, k.programs[d]);
        ASSERT_EQ(mesh.quads(), 3u);
        // The first box still comes first, and each quad's corners stay together.
        EXPECT_LT(mesh.vertices[0].x, mesh.vertices[4].x);
        for (std::size_t q = 0; q < 3; ++q)
            EXPECT_LT(mesh.vertices[q * 4].x, mesh.vertices[q * 4 + 2].x);
        c->gameObject().setActive(false);
    }
}

} // namespace
} // namespace eng::test
