/*
 * Lays out a string for its rect and remembers the result. Enlarged text is tried at the wanted
 * size, then shrunk towards the designed size until it fits.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Utf8.h"

namespace eng {

void Text::describe(Describe<Text>& d) {
    describeGraphic(d);
    d.field("text", &Text::text)
        .field("fontSize", &Text::fontSize, Range{0.0, 1000.0})
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("bold", &Text::bold)
        .op("setText", &Text::setText);
}

Text::Fitted Text::layout(FontLibrary& fonts, int designedPixels, int wantedPixels,
                         float widthPixels, float heightPixels) {
    // The returned layout refers to cached_, so the next call with other inputs overwrites it.
    if (cachedText_ == text && cachedDesigned_ == designedPixels &&
        cachedWanted_ == wantedPixels && cachedWidth_ == widthPixels &&
        cachedHeight_ == heightPixels && cachedWrap_ == wrap && cachedBold_ == bold)
        return {cached_, cachedPixels_};
    cachedText_ = text;
    cachedDesigned_ = designedPixels;
    cachedWanted_ = wantedPixels;
    cachedWidth_ = widthPixels;
    cachedHeight_ = heightPixels;
    cachedWrap_ = wrap;
    cachedBold_ = bold;
    cachedPixels_ = wantedPixels;
    const Font* font = fonts.font(bold);
    if (!font) {
        // The empty layout is cached too, so the font is not asked for again until an input
        // changes.
        cached_ = TextLayout{};
        return {cached_, cachedPixels_};
    }
    const std::u32string chars = decodeUtf8(text);
    auto at = [&](int px) { return layoutText(*font, float(px), chars, widthPixels, wrap); };
    cached_ = at(wantedPixels);
    if (wantedPixels <= designedPixels)
        return {cached_, cachedPixels_};
    // Larger text may take the rect, or what the designed text takes where that is more, and
    // split no word the design keeps whole.
    const TextLayout designed = at(designedPixels);
    // Half a pixel of slack keeps rounding from rejecting a layout that just fits.
    const float roomW = std::max(widthPixels, designed.width()) + 0.5f;
    const float roomH = std::max(heightPixels, designed.height()) + 0.5f;
    auto fits = [&](const TextLayout& l) {
        return (designed.splitWord || !l.splitWord) && l.width() <= roomW && l.height() <= roomH;
    };
    int px = wantedPixels;
    // Ends at the designed size at the latest.
    while (!fits(cached_) && px > designedPixels) {
        // Drops a sixteenth, at least one pixel: from 48 to 45, then 43. The max stops a step from
        // passing the designed size, whose layout is reused.
        px = std::max(designedPixels, px - std::max(1, px / 16));
        cached_ = px == designedPixels ? designed : at(px);
    }
    cachedPixels_ = px;
    return {cached_, cachedPixels_};
}

} // namespace eng
