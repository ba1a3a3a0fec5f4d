#include "game/minimap/InnerMap.h"

#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

namespace game {

eng::RectTransform* InnerMap::rect() {
    if (!_innerMapRect)
        _innerMapRect = getComponent<eng::RectTransform>();
    return _innerMapRect.get();
}

float InnerMap::getMapRadius() {
    eng::RectTransform* r = rect();
    if (!r)
        return 0.0f;
    // A stretched rect takes its size from the layout; a fixed one is simply its size.
    glm::vec2 size = r->sizeDelta;
    auto* ui = engine().service<eng::UiSystem>();
    const glm::vec2 screen = ui ? glm::vec2(ui->screenSize()) : glm::vec2(1280.0f, 720.0f);
    if (auto node =
            eng::UiTree::nodeOf(gameObject(), screen, ui ? ui->safeInsets() : glm::vec4(0.0f)))
        size = node->rect.size;
    const glm::vec2 bottomLeft = -r->pivot * size;
    return std::min(std::abs(bottomLeft.x), std::abs(bottomLeft.y));
}

} // namespace game
