/*
 * Registers the text component's fields with the describer and keeps a one-entry cache of its
 * laid-out lines.
 */
#include "engine/ui/Text.h"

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

const TextLayout& Text::layout(FontLibrary& fonts, float pixelSize, float widthPixels) {
    // Comparing the inputs themselves means direct writes to the public fields are noticed too.
    // The returned reference is to cached_, so a later call with other inputs overwrites what it
    // shows.
    if (cachedText_ == text && cachedSize_ == pixelSize && cachedWidth_ == widthPixels &&
        cachedWrap_ == wrap && cachedBold_ == bold)
        return cached_;
    cachedText_ = text;
    cachedSize_ = pixelSize;
    cachedWidth_ = widthPixels;
    cachedWrap_ = wrap;
    cachedBold_ = bold;
    const Font* font = fonts.font(bold);
    cached_ =
        font ? layoutText(*font, pixelSize, decodeUtf8(text), widthPixels, wrap) : TextLayout{};
    return cached_;
}

} // namespace eng
