// FontAtlas: the glyphs of one font at one pixel size, rendered on first use into one or
// more single-channel pages. A page only grows, in height up to the page size, and glyphs are
// never moved; its version changes whenever a glyph is added, so the renderer uploads a page
// again only when it changed.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Font;

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    unsigned version = 0;
};

struct AtlasGlyph {
    int page = -1;    // -1: nothing to draw (a space)
    int x = 0, y = 0; // top-left in the page, y down
    int width = 0, height = 0;
    int xoff = 0, yoff = 0; // from pen and baseline, y down
};

class FontAtlas {
  public:
    FontAtlas(const Font& font, int pixelSize, int pageSize = 1024);

    const AtlasGlyph& glyph(char32_t cp);
    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
    int pixelSize() const { return pixelSize_; }

  private:
    AtlasPage& pageWithRoom(int w, int h, int& x, int& y, int& index);

    const Font& font_;
    int pixelSize_;
    int pageSize_;
    std::unordered_map<char32_t, AtlasGlyph> glyphs_;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    // Shelf packing on the newest page.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

} // namespace eng
