/*
 * Fills a Registry with the interface's component types. Each string is the key its type is found
 * by, so renaming one cuts off the scene files that use the old name.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {

void registerUiTypes(Registry& registry) {
    registry.add<RectTransform>("RectTransform");
    registry.add<Canvas>("Canvas");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<HoldButton>("HoldButton");
    registry.add<Slider>("Slider");
}

} // namespace eng
