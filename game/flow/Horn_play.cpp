/*
 * Exposes play_horn to the scene by name and plays the AudioSource that start() looked up.
 */
#include "game/flow/Horn_play.h"

namespace game {

void Horn_play::describe(eng::Describe<Horn_play>& d) {
    d.op("play_horn", &Horn_play::play_horn);
}

void Horn_play::start() {
    audio = getComponent<eng::AudioSource>();
}

void Horn_play::play_horn() {
    log().error("play");
    audio->play();
}

} // namespace game
