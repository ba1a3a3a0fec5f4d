/*
 * Loads each face on first request and keeps one atlas for each face and pixel size.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>

namespace eng {

const Font* FontLibrary::font(bool bold) {
    Face& f = faces_[bold ? 1 : 0];
    if (!f.tried) {
        // Set before loading, so a failed face is not tried or logged again.
        f.tried = true;
        f.font = Font::load(bold ? paths_.bold : paths_.regular, log_);
    }
    return f.font.get();
}

FontAtlas* FontLibrary::atlas(bool bold, int pixelSize) {
    const Font* fnt = font(bold);
    if (!fnt)
        return nullptr;
    // Clamped before the lookup, so sizes 0 and 1 share one atlas.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& slot = faces_[bold ? 1 : 0].atlases[pixelSize];
    if (!slot)
        slot = std::make_unique<FontAtlas>(*fnt, pixelSize, pixelSize > 96 ? 2048 : 1024);
    return slot.get();
}

} // namespace eng
