// Canvas: the root of an interface tree, covering the whole drawable area. Its children are
// laid out in canvas units, which scale with the screen from the reference resolution
// (1280x720): match 0 follows the width, 1 the height, and values between blend the two on a
// log scale. With matchByAspect the canvas matches the width on screens narrower than the
// reference and the height on wider ones, so the whole reference area is always on screen
// and extra room only ever appears beside or above it: a layout made at the reference holds
// on every shape. Canvases draw in sortOrder (higher on top), equal orders in scene order. A
// canvas inside another canvas is a plain container of its parent's tree.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

#include <glm/glm.hpp>

namespace eng {

class Canvas : public Component {
  public:
    static void describe(Describe<Canvas>& d);

    int sortOrder = 0;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float match = 0.5f;
    bool matchByAspect = false;

    // Drawable pixels per canvas unit on a screen of that many pixels.
    float scaleFor(glm::vec2 screen) const;
    static float scaleFor(glm::vec2 screen, glm::vec2 reference, float match);
    static float scaleByAspect(glm::vec2 screen, glm::vec2 reference);

    void onEnable() override;
    void onDisable() override;
};

} // namespace eng
