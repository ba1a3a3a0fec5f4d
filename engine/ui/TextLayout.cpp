/*
 * Breaks text into lines in one pass and records each glyph's pen position. layoutText cuts the
 * input into words, spaces and breaks and feeds them to LineBuilder, which writes straight into
 * the result's last line. Pen, previous character and wrap state carry over from call to call, so
 * pieces must arrive in text order.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>

namespace eng {

float TextLayout::width() const {
    float w = 0.0f;
    for (const TextLine& l : lines)
        w = std::max(w, l.width);
    return w;
}

namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

class LineBuilder {
  public:
    LineBuilder(const Font& font, float px, float maxWidth, TextLayout& out)
        : font_(font), px_(px), maxWidth_(maxWidth), out_(out) {
        // There is a line from the start, so back() is valid everywhere and empty text still
        // yields one line.
        out_.lines.emplace_back();
    }

    // Width the line would have with cp appended (not counting trailing spaces).
    float widthWith(char32_t cp) const {
        const TextLine& l = out_.lines.back();
        float pen = pen_ + (l.glyphs.empty() ? 0.0f : font_.kerning(prev_, cp, px_));
        return pen + font_.advance(cp, px_);
    }

    void add(char32_t cp) {
        TextLine& l = out_.lines.back();
        if (!l.glyphs.empty())
            pen_ += font_.kerning(prev_, cp, px_);
        l.glyphs.push_back({cp, pen_});
        pen_ += font_.advance(cp, px_);
        // Width follows the pen only at non-spaces, so spaces between words are counted once the
        // next letter lands.
        if (!isSpace(cp))
            l.width = pen_;
        prev_ = cp;
    }

    void addWord(std::u32string_view word) {
        bool wraps = maxWidth_ > 0.0f;
        // With a limit of 100, a word that would end at 120 moves down whole.
        if (wraps && !lineEmpty() && widthOf(word) > maxWidth_)
            newLine();
        for (char32_t cp : word) {
            // An empty line takes its first glyph whatever its width, so each break is followed by
            // progress.
            if (wraps && !lineEmpty() && widthWith(cp) > maxWidth_) {
                newLine();
                out_.splitWord = true;
            }
            add(cp);
        }
    }

    void addSpace(char32_t cp) {
        // Spaces that follow a soft wrap are dropped; those opening the text or following "\n"
        // stay as indentation.
        if (maxWidth_ > 0.0f && lineEmpty() && out_.lines.size() > 1 && wrapped_)
            return;
        add(cp);
    }

    void newLine(bool hard = false) {
        // Trailing spaces stay out of the width but are dropped from a wrapped line.
        if (!hard) {
            auto& g = out_.lines.back().glyphs;
            while (!g.empty() && isSpace(g.back().cp))
                g.pop_back();
        }
        out_.lines.emplace_back();
        pen_ = 0.0f;
        wrapped_ = !hard;
    }

  private:
    bool lineEmpty() const { return out_.lines.back().glyphs.empty(); }

    // The width the word adds to the line as it stands.
    float widthOf(std::u32string_view word) const {
        // Measuring starts at the current pen, so the result compares directly with maxWidth_.
        const TextLine& l = out_.lines.back();
        float pen = pen_;
        char32_t prev = prev_;
        bool first = l.glyphs.empty();
        for (char32_t cp : word) {
            if (!first)
                pen += font_.kerning(prev, cp, px_);
            pen += font_.advance(cp, px_);
            prev = cp;
            first = false;
        }
        return pen;
    }

    const Font& font_;
    float px_;
    float maxWidth_;
    TextLayout& out_;
    float pen_ = 0.0f;
    char32_t prev_ = 0;
    bool wrapped_ = false;
};

} // namespace

TextLayout layoutText(const Font& font, float px, std::u32string_view text, float maxWidth,
                      bool wrap) {
    TextLayout out;
    out.lineHeight = font.lineHeight(px);
    out.ascent = font.ascent(px);
    // A width of 0 switches off every wrap test in the builder.
    LineBuilder b(font, px, wrap ? maxWidth : 0.0f, out);
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = text[i];
        // Skipped, so "\r\n" breaks once.
        if (c == U'\r') {
            ++i;
        } else if (c == U'\n') {
            // A final "\n" leaves an empty last line, which counts in height().
            b.newLine(true);
            ++i;
        } else if (isSpace(c)) {
            b.addSpace(c);
            ++i;
        } else {
            std::size_t j = i;
            while (j < text.size() && !isSpace(text[j]) && text[j] != U'\n' && text[j] != U'\r')
                ++j;
            b.addWord(text.substr(i, j - i));
            i = j;
        }
    }
    return out;
}

} // namespace eng
