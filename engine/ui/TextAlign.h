// TextAlign: where text sits in its rect. Scene files write one string with a horizontal
// word (left, center, right) and/or a vertical one (top, middle, bottom) in either order,
// separated by a space or a dash: "center", "top left", "middle-right", "bottom". A missing
// part is centred; "upperLeft"-style names are accepted too. Anything else is a load error.
#pragma once

#include "engine/core/FieldTraits.h"

#include <string>

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextAlign {
    HAlign h = HAlign::Center;
    VAlign v = VAlign::Middle;
    bool operator==(const TextAlign&) const = default;
};

bool parseTextAlign(const std::string& text, TextAlign& out);

template <> struct FieldTraits<TextAlign> : PlainFieldTraits<TextAlign> {
    static bool read(const nlohmann::json& j, TextAlign& out, FieldContext&, std::string& err);
};

} // namespace eng
