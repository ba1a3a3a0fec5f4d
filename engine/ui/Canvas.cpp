/*
 * Turns a screen size into a canvas scale, either by blending the two axis ratios or by taking the
 * smaller one, and tells the UiSystem, if there is one, when a canvas is enabled or disabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Canvas::describe(Describe<Canvas>& d) {
    d.field("sortOrder", &Canvas::sortOrder)
        .field("referenceResolution", &Canvas::referenceResolution, Range{1.0, 1e6})
        .field("match", &Canvas::match, Range{0.0, 1.0})
        .field("matchByAspect", &Canvas::matchByAspect);
}

float Canvas::scaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1.0f;
    float m = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving cancel out: at twice the width, half the
    // height and match 0.5, the logs 1 and -1 give scale 1, where plain averaging would give 1.25.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scaleByAspect(glm::vec2 screen, glm::vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1.0f;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::scaleFor(glm::vec2 screen) const {
    if (matchByAspect)
        return scaleByAspect(screen, referenceResolution);
    return scaleFor(screen, referenceResolution, match);
}

void Canvas::onEnable() {
    if (auto* ui = engine().service<UiSystem>())
        ui->canvasesChanged();
}

void Canvas::onDisable() {
    if (auto* ui = engine().service<UiSystem>())
        ui->canvasesChanged();
}

} // namespace eng
