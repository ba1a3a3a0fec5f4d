/*
 * Plays a named clip for a game object through the Audio service, or only counts out the clip's
 * length when the mixer gives no voice. play() ends the previous run, looks the clip up and keeps
 * the voice it gets; while that voice is set isPlaying() asks the mixer, otherwise update() adds
 * up elapsed time against the clip's length. Enabling and disabling the component drive play() and
 * stop().
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace eng {

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume, Range{0.0, 1.0})
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("group", &AudioSource::group)
        .field("ignorePause", &AudioSource::ignorePause)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop);
}

void registerAudioTypes(Registry& registry) {
    registry.add<AudioSource>("AudioSource");
}

Audio* AudioSource::audio() const {
    return engine().service<Audio>();
}

void AudioSource::play() {
    // Stopping comes before the checks, so a source that is disabled or names an unknown clip
    // still loses its old voice.
    stop();
    if (!isActiveAndEnabled())
        return;
    Audio* a = audio();
    const SynthClip* c = a ? a->clip(clip) : nullptr;
    if (!c) {
        // Without the service nothing is logged, since then the name was never looked up.
        if (a && warnedClip_ != clip) {
            warnedClip_ = clip;
            log().warning("AudioSource on '" + gameObject().path() + "': no clip named \"" + clip +
                          "\"");
        }
        return;
    }
    playing_ = true;
    // The flag is kept as it was at the start, so changing loop later does not alter when update()
    // ends this run.
    looping_ = loop;
    elapsed_ = 0.0f;
    length_ = c->seconds();
    voice_ = a->start(*c, loop, std::clamp(volume, 0.0f, 1.0f), ignorePause,
                      group == "music" ? AudioGroup::Music : AudioGroup::Effects);
}

void AudioSource::stop() {
    if (voice_)
        if (Audio* a = audio())
            a->stop(voice_);
    voice_ = {};
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_)
        return false;
    if (voice_) {
        Audio* a = audio();
        return a && a->playing(voice_);
    }
    return looping_ || elapsed_ < length_;
}

bool AudioSource::isHeld() const {
    Audio* a = audio();
    return playing_ && voice_ && a && a->held(voice_);
}

void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (voice_)
        if (Audio* a = audio())
            a->setVolume(voice_, volume);
}

void AudioSource::onEnable() {
    if (playOnAwake)
        play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::update() {
    // Without a mixer voice the clip's length is counted out in game time.
    if (!playing_ || voice_)
        return;
    Audio* a = audio();
    if (a && a->paused())
        return;
    // A source that ignores the pause runs on the clock the player hears, not game time.
    elapsed_ += ignorePause ? time().unscaledDeltaTime() : time().deltaTime();
    if (!looping_ && elapsed_ >= length_)
        playing_ = false;
}

} // namespace eng
