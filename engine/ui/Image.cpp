/*
 * Registers Image's fields after the shared Graphic ones, with ranges for radius, thickness and
 * fillAmount.
 */
#include "engine/ui/Image.h"

namespace eng {

void Image::describe(Describe<Image>& d) {
    describeGraphic(d);
    d.field("shape", &Image::shape)
        .field("radius", &Image::radius, Range{0.0, 1e6})
        .field("thickness", &Image::thickness, Range{0.0, 1e6})
        .field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount, Range{0.0, 1.0});
}

} // namespace eng
