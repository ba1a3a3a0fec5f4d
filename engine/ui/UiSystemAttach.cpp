// The one place the interface meets the Platform, apart from UiSystem.cpp so that code using
// the interface alone (tests, tools) does not pull the platform in.
#include "engine/platform/Platform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void UiSystem::attach(Platform& platform) {
    Platform* p = &platform;
    screenSource_ = [p] { return glm::ivec2(p->drawableWidth(), p->drawableHeight()); };
    setScreenSize(screenSource_());
    renderer_->setContextLifetime(platform.lifetime());
}

} // namespace eng
