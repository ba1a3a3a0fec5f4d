/*
 * Converts shapes to and from their scene-file names through one table, which also supplies the
 * list in the error text.
 */
#include "engine/ui/ImageShape.h"

#include <array>
#include <utility>

namespace eng {

namespace {
// A new shape needs a row here and a higher count. A count above the number of rows would leave
// null names, which the string comparisons below must not meet.
constexpr std::array<std::pair<ImageShape, const char*>, 13> kNames{{
    {ImageShape::Rect, "rect"},
    {ImageShape::Rounded, "rounded"},
    {ImageShape::Circle, "circle"},
    {ImageShape::Ring, "ring"},
    {ImageShape::Arrow, "arrow"},
    {ImageShape::Triangle, "triangle"},
    {ImageShape::Play, "play"},
    {ImageShape::Pause, "pause"},
    {ImageShape::Cross, "cross"},
    {ImageShape::Check, "check"},
    {ImageShape::Star, "star"},
    {ImageShape::Lock, "lock"},
    {ImageShape::Coin, "coin"},
}};
} // namespace

const char* imageShapeName(ImageShape shape) {
    for (const auto& [s, n] : kNames)
        if (s == shape)
            return n;
    return "rect";
}

bool parseImageShape(const std::string& name, ImageShape& out) {
    for (const auto& [s, n] : kNames)
        if (name == n) {
            // out is written only on a match, so a failed parse leaves the caller's value alone.
            out = s;
            return true;
        }
    return false;
}

bool FieldTraits<ImageShape>::read(const nlohmann::json& j, ImageShape& out, FieldContext&,
                                   std::string& err) {
    // The type is checked first because get<std::string>() throws on other JSON types.
    if (j.is_string() && parseImageShape(j.get<std::string>(), out))
        return true;
    err = "expected a shape name:";
    for (const auto& [s, n] : kNames)
        err += std::string(" ") + n;
    return false;
}

} // namespace eng
