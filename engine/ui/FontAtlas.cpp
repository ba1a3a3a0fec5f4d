#include "engine/ui/FontAtlas.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {
constexpr int kPadding = 1;     // keeps linear filtering from reading a neighbour
constexpr int kFirstRows = 32;  // a new page's height; it doubles as shelves fill it
}

FontAtlas::FontAtlas(const Font& font, int pixelSize, int pageSize)
    : font_(font), pixelSize_(pixelSize), pageSize_(pageSize) {}

AtlasPage& FontAtlas::pageWithRoom(int w, int h, int& x, int& y, int& index) {
    if (!pages_.empty() && shelfX_ + w > pageSize_) { // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + h > pageSize_) {
        auto p = std::make_unique<AtlasPage>();
        p->width = pageSize_;
        pages_.push_back(std::move(p));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    // A size shows a few dozen glyphs: pages start low and grow downwards, which keeps every
    // placed glyph where it is (rows are appended).
    AtlasPage& page = *pages_.back();
    if (shelfY_ + h > page.height) {
        int rows = std::max(page.height, std::min(kFirstRows, pageSize_));
        while (rows < shelfY_ + h)
            rows *= 2;
        page.height = std::min(rows, pageSize_);
        page.pixels.resize(std::size_t(page.width) * std::size_t(page.height), 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    index = int(pages_.size()) - 1;
    return page;
}

const AtlasGlyph& FontAtlas::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end())
        return it->second;
    AtlasGlyph g;
    GlyphBitmap bm = font_.render(cp, float(pixelSize_));
    if (bm.width > 0) {
        // A glyph larger than a page is cut to the page; only absurd sizes get there.
        int w = std::min(bm.width, pageSize_ - kPadding);
        int h = std::min(bm.height, pageSize_ - kPadding);
        int x = 0, y = 0, index = 0;
        AtlasPage& page = pageWithRoom(w + kPadding, h + kPadding, x, y, index);
        for (int row = 0; row < h; ++row)
            std::memcpy(
                &page.pixels[std::size_t(y + row) * std::size_t(page.width) + std::size_t(x)],
                &bm.pixels[std::size_t(row) * std::size_t(bm.width)], std::size_t(w));
        ++page.version;
        g = {index, x, y, w, h, bm.xoff, bm.yoff};
    }
    return glyphs_.emplace(cp, g).first->second;
}

} // namespace eng
