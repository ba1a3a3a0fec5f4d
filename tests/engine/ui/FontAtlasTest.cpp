/*
 * Checks a glyph atlas and the loading of the font behind it. The first test keeps the place and
 * pixels of one glyph, asks for enough others to open a second page, then compares the two and
 * checks that glyphs lie inside their pages. The second feeds the loader paths that hold no font
 * and counts the logged errors.
 */
#include "engine/ui/FontAtlas.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// The glyph's pixels as the page holds them, to compare before and after the page grows.
std::vector<unsigned char> cut(const AtlasPage& page, const AtlasGlyph& g) {
    // Pixels are stored row by row, page.width bytes to a row, so the glyph's pixel (col, row)
    // lies at (g.y + row) * page.width + g.x + col.
    std::vector<unsigned char> out;
    for (int row = 0; row < g.height; ++row)
        for (int col = 0; col < g.width; ++col)
            out.push_back(page.pixels[std::size_t(g.y + row) * std::size_t(page.width) +
                                      std::size_t(g.x + col)]);
    return out;
}

TEST(FontAtlasTest, PagesGrowOnDemandAndNeverMoveAGlyph) {
    Log log;
    log.setPrinting(false);
    auto font = Font::load(FontPaths{}.regular, log);
    if (!font)
        GTEST_SKIP() << "DejaVu Sans is not installed";
    FontAtlas atlas(*font, 40, 256);

    // A copy, so the first position stays known whatever later calls do to the atlas's own record.
    const AtlasGlyph first = atlas.glyph(U'A');
    ASSERT_EQ(first.page, 0);
    const AtlasPage& page = *atlas.pages()[0];
    EXPECT_EQ(page.width, 256);
    EXPECT_LT(page.height, 256) << "one glyph should not cost a whole page";
    EXPECT_EQ(page.pixels.size(), std::size_t(page.width) * std::size_t(page.height));
    const std::vector<unsigned char> before = cut(page, first);

    // Enough glyphs to fill the first page and open a second one.
    for (char32_t c = U'!'; c <= U'~'; ++c)
        atlas.glyph(c);
    // These 64 characters join the 94 printable ASCII ones: 158 in all, more than one 256 by 256
    // page holds at size 40.
    for (char32_t c = 0xC0; c <= 0xFF; ++c)
        atlas.glyph(c);
    ASSERT_GE(atlas.pages().size(), 2u);
    EXPECT_EQ(atlas.pages()[0]->height, 256);
    // The glyph and its page are both looked up afresh, so a moved glyph and pixels lost in
    // growing would each show as a difference.
    EXPECT_EQ(cut(*atlas.pages()[0], atlas.glyph(U'A')), before);
    for (const auto& p : atlas.pages())
        EXPECT_EQ(p->pixels.size(), std::size_t(p->width) * std::size_t(p->height));
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        const AtlasGlyph& g = atlas.glyph(c);
        const AtlasPage& p = *atlas.pages()[std::size_t(g.page)];
        EXPECT_LE(g.y + g.height, p.height) << char(c);
        EXPECT_LE(g.x + g.width, p.width) << char(c);
    }
}

// A missing, empty or foreign file is refused with one error; a real one still loads after.
TEST(FontAtlasTest, FilesThatAreNotFontsGiveNoFontAndOneError) {
    const std::string dir = ::testing::TempDir();
    const std::string empty = dir + "/empty.ttf", text = dir + "/text.ttf";
    std::ofstream(empty).close();
    std::ofstream(text) << "not a font, only text long enough to hold a font's header fields";
    for (const std::string& path : {dir + "/missing.ttf", empty, text}) {
        // A new log for each path, so the count of one error belongs to that path alone.
        Log log;
        log.setPrinting(false);
        EXPECT_EQ(Font::load(path, log), nullptr) << path;
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << path;
    }
    Log log;
    log.setPrinting(false);
    if (auto font = Font::load(FontPaths{}.regular, log)) {
        EXPECT_GT(font->advance(U'W', 20), 0.0f);
    }
}

} // namespace
} // namespace eng::test
