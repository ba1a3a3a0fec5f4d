// registerUiTypes: every interface component, by its class name, for scene files:
// RectTransform, Canvas, Image, Text, Button, HoldButton, Slider.
#pragma once

namespace eng {

class Registry;

void registerUiTypes(Registry& registry);

} // namespace eng
