// Image: a coloured shape, or a PNG sprite (a path under assets/ that the project generates
// itself) tinted by the colour and cut to the shape. fillAmount draws only the left part of
// the element (0..1), for horizontal bars.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageShape.h"

#include <string>

namespace eng {

class Image : public Graphic {
  public:
    static void describe(Describe<Image>& d);

    ImageShape shape = ImageShape::Rect;
    float radius = 12.0f;   // "rounded" corners, canvas units
    float thickness = 6.0f; // "ring" line, canvas units
    std::string sprite;
    float fillAmount = 1.0f;
};

} // namespace eng
