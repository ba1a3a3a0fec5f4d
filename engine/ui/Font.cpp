/*
 * Loads a TrueType file into memory and answers metric and bitmap queries through stb_truetype.
 * load() fills the bytes, then the parsed info and the unscaled vertical metrics; the queries
 * multiply font units by scale() for the pixel size asked. The info points into the file bytes, so
 * the Font keeps them until it is destroyed.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

std::unique_ptr<Font> Font::load(const std::string& path, Log& log) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log.error("font not found: " + path);
        return nullptr;
    }
    struct stat st {};
    std::unique_ptr<Font> f(new Font());
    f->path_ = path;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
#ifndef __EMSCRIPTEN__
        // The mapping outlives the descriptor, which is closed below on success and failure alike.
        void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE,
                           fd, 0);
        if (map != MAP_FAILED) {
            f->data_ = static_cast<const unsigned char*>(map);
            f->size_ = static_cast<std::size_t>(st.st_size);
        }
#else
        // A browser's files already live in memory, and its mmap would copy them anyway.
        const auto size = static_cast<std::size_t>(st.st_size);
        if (auto* bytes = static_cast<unsigned char*>(std::malloc(size))) {
            std::size_t got = 0;
            // read() may return fewer bytes than asked, so it loops; a file that ends early is
            // dropped whole.
            while (got < size) {
                const ssize_t n = ::read(fd, bytes + got, size - got);
                if (n <= 0)
                    break;
                got += static_cast<std::size_t>(n);
            }
            if (got == size) {
                f->data_ = bytes;
                f->size_ = size;
            } else {
                std::free(bytes);
            }
        }
#endif
    }
    ::close(fd);
    f->info_ = std::make_unique<stbtt_fontinfo>();
    // Size 0 means nothing was loaded, so -1 skips stb, which would otherwise read through a null
    // pointer.
    int offset = f->size_ == 0 ? -1 : stbtt_GetFontOffsetForIndex(f->data_, 0);
    if (offset < 0 || !stbtt_InitFont(f->info_.get(), f->data_, offset)) {
        log.error("not a usable TrueType font: " + path);
        // Dropping f here runs the destructor, which releases the bytes.
        return nullptr;
    }
    stbtt_GetFontVMetrics(f->info_.get(), &f->ascent_, &f->descent_, &f->lineGap_);
    return f;
}

Font::~Font() {
#ifndef __EMSCRIPTEN__
    if (data_)
        ::munmap(const_cast<unsigned char*>(data_), size_);
#else
    std::free(const_cast<unsigned char*>(data_));
#endif
}

float Font::scale(float pixelSize) const {
    // The size is that of the em square, not of ascent minus descent.
    return stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
}
float Font::ascent(float px) const {
    return float(ascent_) * scale(px);
}
float Font::descent(float px) const {
    return float(descent_) * scale(px);
}
float Font::lineHeight(float px) const {
    // Descent is normally negative, below the baseline, so subtracting it adds: 800, -200 and a
    // gap of 100 make 1100 units.
    return float(ascent_ - descent_ + lineGap_) * scale(px);
}

float Font::advance(char32_t cp, float px) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info_.get(), int(cp), &adv, &lsb);
    return float(adv) * scale(px);
}

float Font::kerning(char32_t a, char32_t b, float px) const {
    return float(stbtt_GetCodepointKernAdvance(info_.get(), int(a), int(b))) * scale(px);
}

GlyphBitmap Font::render(char32_t cp, float px) const {
    GlyphBitmap g;
    float s = scale(px);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(info_.get(), int(cp), s, s, &x0, &y0, &x1, &y1);
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.xoff = x0;
    g.yoff = y0;
    // A glyph without an outline, such as a space, has an empty box; it returns no pixels, and its
    // width comes from advance().
    if (g.width <= 0 || g.height <= 0) {
        g.width = g.height = 0;
        return g;
    }
    g.pixels.resize(std::size_t(g.width) * std::size_t(g.height));
    // The stride equals the width, so rows are packed with one coverage byte per pixel.
    stbtt_MakeCodepointBitmap(info_.get(), g.pixels.data(), g.width, g.height, g.width, s, s,
                              int(cp));
    return g;
}

} // namespace eng
