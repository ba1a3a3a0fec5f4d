/*
 * Looks up the object's RectTransform on demand and caches it, searching again while none is held.
 */
#include "game/minimap/MarkerGroup.h"

namespace game {

eng::RectTransform* MarkerGroup::rect() {
    if (!_rectTransform)
        _rectTransform = getComponent<eng::RectTransform>();
    return _rectTransform.get();
}

} // namespace game
