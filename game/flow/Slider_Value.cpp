/*
 * Looks the slider up on every enable, so nothing depends on an earlier start().
 */
#include "game/flow/Slider_Value.h"

#include "engine/ui/Slider.h"

namespace game {

void Slider_Value::onEnable() {
    eng::Ref<eng::Slider> slider = getComponent<eng::Slider>();
    slider.setField("Slider");
    slider->setValue(0.0f);
}

} // namespace game
