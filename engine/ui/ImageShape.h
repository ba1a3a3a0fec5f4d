// ImageShape: the procedural shapes an Image draws with anti-aliased edges. Scene files name
// them in lower case ("rect", "rounded", "circle", "ring", "arrow", ...); an unknown name is
// a load error that lists the known ones.
#pragma once

#include "engine/core/FieldTraits.h"

#include <string>

namespace eng {

enum class ImageShape {
    Rect,
    Rounded,  // corners of "radius"
    Circle,   // the largest circle in the rect
    Ring,     // a circle outline of "thickness"
    Arrow,    // pointing right; rotate the rect for other directions
    Triangle, // pointing up
    Play,     // a triangle pointing right
    Pause,
    Cross,
    Check,
    Star,
    Lock,
    Coin,
};

const char* imageShapeName(ImageShape shape);
bool parseImageShape(const std::string& name, ImageShape& out);

template <> struct FieldTraits<ImageShape> : PlainFieldTraits<ImageShape> {
    static bool read(const nlohmann::json& j, ImageShape& out, FieldContext&, std::string& err);
};

} // namespace eng
