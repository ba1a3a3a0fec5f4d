// Font: one TrueType file read through stb_truetype. Sizes are em sizes in pixels (what a
// font size means in the interface). Metrics need no GL, so text can be laid out and
// measured headless; glyph bitmaps are rendered on request for the atlas. A file that
// cannot be read or parsed gives no Font and one logged error. The file is mapped, not
// copied: the interface uses a few dozen of its thousands of glyphs, and only the pages
// those touch are ever read into memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace eng {

class Log;

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int xoff = 0; // from the pen position to the bitmap's left edge
    int yoff = 0; // from the baseline to the bitmap's top edge, y down as stb gives it
    std::vector<unsigned char> pixels;
};

class Font {
  public:
    static std::unique_ptr<Font> load(const std::string& path, Log& log);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    float scale(float pixelSize) const; // font units to pixels
    float ascent(float pixelSize) const;
    float descent(float pixelSize) const; // negative: below the baseline
    float lineHeight(float pixelSize) const;
    float advance(char32_t cp, float pixelSize) const;
    float kerning(char32_t a, char32_t b, float pixelSize) const;
    GlyphBitmap render(char32_t cp, float pixelSize) const;

  private:
    Font() = default;
    std::string path_;
    const unsigned char* data_ = nullptr; // the mapped file
    std::size_t size_ = 0;
    std::unique_ptr<stbtt_fontinfo> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

} // namespace eng
