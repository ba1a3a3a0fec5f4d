/*
 * Checks how text is broken into lines and measured, how UTF-8 is decoded, how alignment words are
 * read, and how an enlarged font size is cut back to fit a box. The layout tests share a fixture
 * that loads a real font, and they take their box widths from that font's own measurements instead
 * of fixed pixel counts. The decoding and alignment tests use plain tables without the fixture, so
 * they run even where the font is absent.
 */
#include "engine/ui/TextLayout.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAlign.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    // A skip raised here keeps the test body from running, so the tests may dereference font
    // without a check. The log is silenced before the load because the load receives it.
    void SetUp() override {
        log.setPrinting(false);
        font = Font::load(FontPaths{}.regular, log);
        if (!font)
            GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // Rebuilds the line from the glyphs placed on it, so a comparison also shows which spaces were
    // kept: those between words remain, those at a break do not.
    std::u32string lineText(const TextLine& l) const {
        std::u32string s;
        for (const PlacedGlyph& g : l.glyphs)
            s += g.cp;
        return s;
    }
    Log log;
    std::unique_ptr<Font> font;
};

struct WrapCase {
    const char* text;
    const char* box; // the box is as wide as this text ("" for a very wide box)
    std::vector<const char*> lines;
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    // With wrapping off the width argument of 0 has no effect, so this gives the text's natural
    // width on one line.
    auto measure = [&](const char* t) {
        return layoutText(*font, 32, decodeUtf8(t), 0, false).width();
    };
    const WrapCase cases[] = {
        {"Park the car", "", {"Park the car"}},
        {"Park the car in the bay", "Park the car", {"Park the car", "in the bay"}},
        {"Park the car in the bay", "Park the ca", {"Park the", "car in the", "bay"}},
        {"Park   the car", "Park", {"Park", "the", "car"}}, // spaces at a break vanish
        {"Level\ncomplete", "", {"Level", "complete"}},
        {"", "", {""}},
    };
    for (const WrapCase& c : cases) {
        // The half pixel is slack, so that text exactly as wide as its box does not wrap through
        // rounding.
        float width = *c.box ? measure(c.box) + 0.5f : 1e6f;
        TextLayout lay = layoutText(*font, 32, decodeUtf8(c.text), width, true);
        // Must stop the test on a mismatch, since the loop below indexes lay.lines by the expected
        // count. Empty text still counts as one line, and so has the height of one.
        ASSERT_EQ(lay.lines.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(lineText(lay.lines[i]), decodeUtf8(c.lines[i])) << c.text << " line " << i;
            EXPECT_LE(lay.lines[i].width, width) << c.text << " line " << i;
        }
        EXPECT_FLOAT_EQ(lay.height(), lay.lineHeight * float(c.lines.size()));
    }
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxSplitsBetweenLetters) {
    // Room for three capital Ms: too narrow for the word, yet wide enough for any single letter of
    // it.
    float width = font->advance(U'M', 32) * 3;
    TextLayout lay = layoutText(*font, 32, U"Unbelievable", width, true);
    EXPECT_GE(lay.lines.size(), 3u);
    std::u32string joined;
    for (const TextLine& l : lay.lines) {
        EXPECT_LE(l.width, width);
        // An empty line would mean a break that placed nothing; the joined text then proves that
        // no letter was lost or repeated.
        EXPECT_FALSE(l.glyphs.empty());
        joined += lineText(l);
    }
    EXPECT_EQ(joined, U"Unbelievable");
}

TEST_F(TextLayoutTest, WithoutWrapOnlyNewlinesBreak) {
    TextLayout lay = layoutText(*font, 32, U"Park the car in the bay", 50, false);
    ASSERT_EQ(lay.lines.size(), 1u);
    EXPECT_GT(lay.lines[0].width, 50);
    // Widths grow with the font size.
    TextLayout big = layoutText(*font, 64, U"Park the car in the bay", 0, false);
    EXPECT_NEAR(big.lines[0].width, 2 * lay.lines[0].width, 1.0f);
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Each rejected byte gives its own U+FFFD, so the three-byte surrogate becomes three, and
    // decoding resumes at the next good byte, as the x and "ok" show.
    const Case cases[] = {
        {"Caf\xC3\xA9 \xE2\x82\xAC", U"Caf\u00E9 \u20AC"},
        {"\xF0\x9F\x9A\x97", U"\U0001F697"},
        {"ab\xC3", U"ab\uFFFD"},                 // cut short at the end
        {"\xC0\xAFx", U"\uFFFD\uFFFDx"},         // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xFFok", U"\uFFFDok"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
}

TEST(TextAlignTest, ReadsOneOrTwoWordsInEitherOrder) {
    struct Case {
        const char* text;
        bool ok;
        HAlign h;
        VAlign v;
    };
    // A lone word leaves the other axis centred: "top" reads as Center and Top. Two words for one
    // axis are refused.
    const Case cases[] = {
        {"center", true, HAlign::Center, VAlign::Middle},
        {"top left", true, HAlign::Left, VAlign::Top},
        {"right-bottom", true, HAlign::Right, VAlign::Bottom},
        {"MiddleRight", true, HAlign::Right, VAlign::Middle},
        {"UpperLeft", true, HAlign::Left, VAlign::Top},
        {"top", true, HAlign::Center, VAlign::Top},
        {"middle center", true, HAlign::Center, VAlign::Middle},
        {"sideways", false, HAlign::Center, VAlign::Middle},
        {"top bottom", false, HAlign::Center, VAlign::Middle},
        {"", false, HAlign::Center, VAlign::Middle},
    };
    for (const Case& c : cases) {
        TextAlign a;
        ASSERT_EQ(parseTextAlign(c.text, a), c.ok) << c.text;
        // The alignments in the refused rows are only placeholders and are not compared.
        if (!c.ok)
            continue;
        EXPECT_EQ(a.h, c.h) << c.text;
        EXPECT_EQ(a.v, c.v) << c.text;
    }
}

// The player's larger text gives way where it would split a word or take more room than its
// box or its designed text; never below the designed size.
TEST_F(TextLayoutTest, LargerTextShrinksOnlyWhereItWouldNotFit) {
    FontLibrary fonts(log);
    auto width = [&](const char* t, int px) {
        return layoutText(*font, float(px), decodeUtf8(t), 0, false).width();
    };
    // The word's width at the designed size of 40. At the player's 50 it needs about 1.25 times
    // this, so a box of word + 20 forces a size in between, while word * 2 leaves room for the
    // full 50.
    const float word = width("AIRPORT", 40);
    struct Case {
        const char* text;
        float boxW, boxH;
        int expectLow, expectHigh; // the size it is laid out at
        bool fitsTheBox;
    };
    for (const Case& c : {
             Case{"AIRPORT", word + 20, 200, 40, 49, true},   // one word, a little room
             Case{"AIRPORT", word * 2, 200, 50, 50, true},    // room to grow: the player's size
             Case{"AIRPORT PARKING", word * 2.4f, 60, 41, 49, true}, // 125 % would wrap
             Case{"AIRPORT", word * 0.5f, 30, 40, 40, false}, // the design overflows: no further
         }) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.boxW));
        Text t;
        t.text = c.text;
        const Text::Fitted f = t.layout(fonts, 40, 50, c.boxW, c.boxH);
        EXPECT_GE(f.pixelSize, c.expectLow);
        EXPECT_LE(f.pixelSize, c.expectHigh);
        if (c.fitsTheBox) {
            EXPECT_FALSE(f.layout.splitWord);
            EXPECT_LE(f.layout.width(), c.boxW + 0.5f);
            EXPECT_LE(f.layout.height(), c.boxH + 0.5f);
        }
    }
}

} // namespace
} // namespace eng::test
