// Horn_play: the horn button's handler. Each press starts the horn from its beginning, so
// quick presses give quick honks rather than one long one. A pad's B honks too.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace game {

class Horn_play : public eng::Behaviour {
  public:
    eng::Ref<eng::AudioSource> audio;

    static void describe(eng::Describe<Horn_play>& d);

    void start() override;
    void update() override;
    void play_horn();
};

} // namespace game
