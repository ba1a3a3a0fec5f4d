/*
 * Looks up the arrow's RectTransform on first use and keeps it; without one, rotate() logs the
 * error and turns nothing.
 */
#include "game/minimap/MapArrow.h"

#include "game/minimap/UiRotation.h"

namespace game {

eng::RectTransform* MapArrow::rect() {
    if (!_arrowRect)
        _arrowRect = getComponent<eng::RectTransform>();
    if (!_arrowRect)
        log().error(kNoRect);
    return _arrowRect.get();
}

void MapArrow::rotate(float degrees) {
    if (auto* r = rect())
        setWorldRotation(*r, degrees);
}

} // namespace game
