// IconRaster: an icon's coverage worked out on the CPU, a texel for each pixel it may touch on
// screen, for the glyph program to draw. An icon program of its own cost software GL about
// three megabytes of compiled code for the few arrows and buttons of a screen. The texels sit
// on the screen's pixels, so each pixel reads exactly the value its centre would have had
// from the icon's distance function, at any turn or scale.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace eng {

enum class ImageShape;

struct IconRaster {
    int shape = 0;           // an ImageShape that rastersIcon() takes
    glm::vec2 half{0.0f};    // of the icon's rect, in pixels
    float fillLimit = 0.0f;  // pixels from the centre where a partly filled icon stops
    glm::mat2 toLocal{1.0f}; // screen pixels to the icon's pixels
    glm::vec2 centre{0.0f};  // on screen, from the texture's first texel's corner
    int width = 0, height = 0;
    bool operator==(const IconRaster&) const = default;
};

// The shapes drawn this way: those made only of distance and colour (the coin darkens its
// rim, and icons filled with an image read it, so they keep the icon program).
bool rastersIcon(ImageShape shape);

// width x height coverage bytes, the bottom row first.
std::vector<std::uint8_t> rasterIcon(const IconRaster& icon);

} // namespace eng
