// TextLayout: text broken into lines and glyph pen positions, in pixels at one font size.
// Wrapping is greedy at spaces; a word wider than the whole width is split between letters,
// so with wrapping on no line is wider than the width unless a single letter is. "\n"
// always breaks. Spaces at a wrapped line's end do not count towards its width.
#pragma once

#include <string_view>
#include <vector>

namespace eng {

class Font;

struct PlacedGlyph {
    char32_t cp;
    float x; // pen position from the line's start
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    bool splitWord = false; // a word wider than the width was split between letters

    float width() const;
    float height() const { return lineHeight * float(lines.size()); }
};

// maxWidth <= 0 or wrap off: lines break only at "\n".
TextLayout layoutText(const Font& font, float pixelSize, std::u32string_view text, float maxWidth,
                      bool wrap);

} // namespace eng
