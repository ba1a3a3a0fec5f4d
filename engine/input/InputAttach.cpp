// The one place Input meets the Platform: a separate file so that code using Input alone
// (tests, tools) does not pull the platform in.
#include "engine/input/Input.h"

#include "engine/platform/Platform.h"

#include <SDL.h>

namespace eng {

void Input::attach(Platform& platform) {
    setDisplayMetrics(platform.drawableWidth(), platform.drawableHeight(), platform.pixelRatio());
    std::weak_ptr<Input*> weak = self_;
    Platform* p = &platform;
    platform.addEventListener([weak, p](const SDL_Event& e) {
        auto self = weak.lock();
        if (!self || !*self)
            return;
        (*self)->setDisplayMetrics(p->drawableWidth(), p->drawableHeight(), p->pixelRatio());
        (*self)->handleEvent(e);
    });

    // Pads work headless too: scripts and tests plug in SDL's virtual ones.
    openPads();
    if (platform.headless())
        return;
    // A sensor that is open reports through the event pump as SDL_SENSORUPDATE.
    if (SDL_WasInit(SDL_INIT_SENSOR) == 0 && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL)
            continue;
        // SDL closes it at shutdown; closing it ourselves could come after that.
        if (SDL_SensorOpen(i))
            break;
    }
}

} // namespace eng
