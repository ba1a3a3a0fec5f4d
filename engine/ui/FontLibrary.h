// FontLibrary: the interface's two faces (regular and bold) and their atlases by pixel size.
// Fonts load on first use from the configured paths (DejaVu Sans by default); a face that
// cannot load is reported once and its text is not drawn, while the rest of the interface
// goes on.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"

#include <map>
#include <memory>
#include <string>

namespace eng {

class Log;

struct FontPaths {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class FontLibrary {
  public:
    FontLibrary(Log& log, FontPaths paths = {}) : log_(log), paths_(std::move(paths)) {}

    const Font* font(bool bold);
    FontAtlas* atlas(bool bold, int pixelSize);
    const FontPaths& paths() const { return paths_; }
    // Every Text is drawn this many times its fontSize (the player's text size), 1..2.
    void setTextScale(float scale) {
        textScale_ = scale < 1.0f ? 1.0f : (scale > 2.0f ? 2.0f : scale);
    }
    float textScale() const { return textScale_; }

  private:
    struct Face {
        bool tried = false;
        std::unique_ptr<Font> font;
        std::map<int, std::unique_ptr<FontAtlas>> atlases;
    };
    Log& log_;
    FontPaths paths_;
    Face faces_[2];
    float textScale_ = 1.0f;
};

} // namespace eng
