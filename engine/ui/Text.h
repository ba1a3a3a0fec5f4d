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

    // The layout for a rect of so many pixels, at `wantedPixels` (the designed size times the
    // player's text size) unless that would split a word the designed `designedPixels` keeps
    // whole, or take more room than the rect or the designed text, whichever is more: then at
    // the largest size between the two that does not. Larger text gives way rather than break
    // "AIRPORT" into "AIRPOR" and "T" or run into its neighbours. Cached until an input
    // changes; empty when the font cannot load.
    struct Fitted {
        const TextLayout& layout;
        int pixelSize;
    };
    Fitted layout(FontLibrary& fonts, int designedPixels, int wantedPixels, float widthPixels,
                  float heightPixels);

  private:
    TextLayout cached_;
    int cachedPixels_ = 0;
    std::string cachedText_;
    int cachedDesigned_ = -1, cachedWanted_ = -1;
    float cachedWidth_ = -1.0f, cachedHeight_ = -1.0f;
    bool cachedWrap_ = false;
    bool cachedBold_ = false;
};

} // namespace eng
