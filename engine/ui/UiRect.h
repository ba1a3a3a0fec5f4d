// UiRect: an axis-aligned rectangle in interface units, y up (min is the bottom-left).
#pragma once

#include <glm/glm.hpp>

namespace eng {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    // As the scripts and tests take it: (x, y, width, height).
    glm::vec4 xywh() const { return {min.x, min.y, size.x, size.y}; }
};

} // namespace eng
