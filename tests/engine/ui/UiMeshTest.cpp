#include "UiFixture.h"

#include "engine/ui/FontLibrary.h"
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

} // namespace
} // namespace eng::test
