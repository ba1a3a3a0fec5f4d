/*
 * Publishes the scene-wide look as named fields with ranges, and keeps each enabled instance in
 * the engine's RenderWorld list, whose front entry SceneDrawer reads for every frame.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace eng {

void RenderSettings::describe(Describe<RenderSettings>& d) {
    d.field("ambientColor", &RenderSettings::ambientColor, Range{0.0, 1.0})
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor, Range{0.0, 1.0})
        .field("fogStart", &RenderSettings::fogStart, Range{0.0, 1e6})
        .field("fogEnd", &RenderSettings::fogEnd, Range{0.0, 1e6})
        .field("skyTopColor", &RenderSettings::skyTopColor, Range{0.0, 1.0})
        .field("skyHorizonColor", &RenderSettings::skyHorizonColor, Range{0.0, 1.0})
        .field("shadowDistance", &RenderSettings::shadowDistance, Range{1.0, 1e4});
}

void RenderSettings::onEnable() {
    RenderWorld::join(RenderWorld::of(engine()).settings, this);
}
// When the front entry leaves, the settings enabled next take over on the following frame; with
// the list empty the drawer uses its defaults.
void RenderSettings::onDisable() {
    RenderWorld::leave(RenderWorld::of(engine()).settings, this);
}

} // namespace eng
