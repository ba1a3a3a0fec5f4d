// The one place Audio meets the Platform (apart from Audio.cpp, so that code using the
// service alone does not pull the platform in).
#include "engine/audio/Audio.h"

#include "engine/platform/Platform.h"

#include <SDL.h>

namespace eng {

void Audio::attach(Platform& platform) {
    std::weak_ptr<Audio*> weak = self_;
    platform.addEventListener([weak](const SDL_Event& e) {
        auto self = weak.lock();
        if (!self || !*self)
            return;
        Audio& audio = **self;
        if (e.type == SDL_APP_WILLENTERBACKGROUND)
            audio.setBackground(true);
        if (e.type == SDL_APP_DIDENTERFOREGROUND)
            audio.setBackground(false);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            audio.setBackground(true);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED)
            audio.setBackground(false);
    });
}

} // namespace eng
