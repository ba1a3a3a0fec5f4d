// Text: a UTF-8 string drawn in its rect with DejaVu Sans (or its bold face). fontSize is
// in canvas units, so text scales with the canvas; with wrap on, lines break to fit the
// rect's width. Text outside the rect's height is still drawn (nothing is clipped).
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlign.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace eng {

class FontLibrary;

class Text : public Graphic {
  public:
    static void describe(Describe<Text>& d);

    std::string text;
    float fontSize = 24.0f;
    TextAlign alignment;
    bool wrap = true;
    bool bold = false;

    void setText(std::string t) { text = std::move(t); }

    // The layout at a pixel size for a rect so many pixels wide; cached until an input
    // changes. Empty when the font cannot load.
    const TextLayout& layout(FontLibrary& fonts, float pixelSize, float widthPixels);

  private:
    TextLayout cached_;
    std::string cachedText_;
    float cachedSize_ = -1.0f;
    float cachedWidth_ = -1.0f;
    bool cachedWrap_ = false;
    bool cachedBold_ = false;
};

} // namespace eng
