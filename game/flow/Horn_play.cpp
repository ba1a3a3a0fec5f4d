/*
 * Takes the AudioSource of its own object once at start; the registered operation and the pad's B,
 * polled each frame, then share one play method.
 */
#include "game/flow/Horn_play.h"

#include "engine/input/Input.h"

namespace game {

void Horn_play::describe(eng::Describe<Horn_play>& d) {
    d.op("play_horn", &Horn_play::play_horn);
}

void Horn_play::start() {
    audio = getComponent<eng::AudioSource>();
}

void Horn_play::update() {
    if (const auto* input = engine().service<eng::Input>(); input && input->keyDown("pad b"))
        play_horn();
}

void Horn_play::play_horn() {
    log().debug("play");
    audio->play();
}

} // namespace game
