#include "engine/audio/Audio.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace eng {

namespace {
constexpr int kChannels = 32;
// Every clip is mono and nothing is panned, so the mixer works in mono and reads the clips
// where they are; SDL (or the sound server) sends the one channel to every speaker, as a
// stereo mix of two equal channels did, without a second, twice as big copy of every clip.
constexpr int kOutputChannels = 1;
} // namespace

// The mixer's handle on a clip; it reads the clip's samples in place, so they live as long as
// the service.
struct Audio::Loaded {
    Mix_Chunk* chunk = nullptr;
    // Mix_FreeChunk releases only the chunk's header here, because a quick-loaded chunk does not
    // own its samples; the vector frees those afterwards.
    ~Loaded() {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
};

Audio::Audio(Log& log, AudioOptions options)
    : log_(log), sampleRate_(std::max(8000, options.sampleRate)),
      self_(std::make_shared<Audio*>(this)) {
#ifdef __EMSCRIPTEN__
    // A page has no threads: the clips are made here, before the first frame.
    clips_ = synthesizeClips(sampleRate_);
#else
    try {
        synthesis_ = std::async(std::launch::async, synthesizeClips, sampleRate_);
    } catch (const std::system_error& e) {
        log_.warning(std::string("sound clips made on the main thread: ") + e.what());
        clips_ = synthesizeClips(sampleRate_);
    }
#endif
    if (!options.openDevice)
        return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.warning(std::string("no sound: ") + SDL_GetError());
        return;
    }
    subsystem_ = true;
    // No format changes allowed: SDL converts, so the clips can be laid out once.
    if (Mix_OpenAudioDevice(sampleRate_, AUDIO_S16SYS, kOutputChannels, 1024, nullptr, 0) != 0) {
        // The subsystem stays up until the service goes: quitting it waits for SDL's
        // device-watching thread to wake, a tenth of a second of start-up on a machine with
        // no sound card.
        log_.warning(std::string("no sound device: ") + Mix_GetError());
        return;
    }
    device_ = true;
    Mix_AllocateChannels(kChannels);
    channelSerial_.assign(kChannels, 0);
    channelVolume_.assign(kChannels, 1.0f);
    channelGroup_.assign(kChannels, AudioGroup::Effects);
    channelIgnoresGamePause_.assign(kChannels, false);
}

// The shared cell is cleared first, so an event listener that outlives the service finds null and
// returns.
Audio::~Audio() {
    *self_ = nullptr;
    // wait() leaves a synthesis error inside the future, where get() would throw it out of the
    // destructor.
    if (synthesis_.valid())
        synthesis_.wait();
    if (device_) {
        // Channels stop before the samples they read are freed, and the chunks are freed before
        // the mixer closes.
        Mix_HaltChannel(-1);
        loaded_.clear();
        Mix_CloseAudio();
    }
    if (subsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::vector<SynthClip>& Audio::clips() const {
    // get() leaves the future invalid whether it returns or throws, so this runs once. After a
    // failure clips_ stays empty, and later lookups find nothing without logging again.
    if (synthesis_.valid()) {
        try {
            clips_ = synthesis_.get();
        } catch (const std::exception& e) {
            log_.error(std::string("no sound clips: ") + e.what());
        }
    }
    return clips_;
}

// The mixer's chunks are made when the first clip is played, over the finished clips, which
// are already in the device's format (16-bit mono); the mixer only reads them.
void Audio::loadIntoMixer() {
    if (!loaded_.empty())
        return;
    static_assert(kOutputChannels == 1, "the clips are mono and played as they are");
    for (const SynthClip& c : clips()) {
        auto l = std::make_unique<Loaded>();
        l->chunk = Mix_QuickLoad_RAW(
            reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(c.samples.data())),
            Uint32(c.samples.size() * sizeof(std::int16_t)));
        loaded_.push_back(std::move(l));
    }
}

// The pointer leads into clips_, which does not change once filled, so it stays good for the life
// of the service.
const SynthClip* Audio::clip(std::string_view name) const {
    for (const SynthClip& c : clips())
        if (c.name == name)
            return &c;
    return nullptr;
}

std::vector<std::string> Audio::clipNames() const {
    std::vector<std::string> names;
    for (const SynthClip& c : clips())
        names.push_back(c.name);
    return names;
}

void Audio::setMuted(bool muted) {
    muted_ = muted;
    applyVolumes();
}

void Audio::setPaused(bool paused) {
    paused_ = paused;
    applyPause();
}

void Audio::setBackground(bool inBackground) {
    background_ = inBackground;
    applyPause();
}

void Audio::setGamePaused(bool paused) {
    if (gamePaused_ == paused)
        return;
    gamePaused_ = paused;
    applyPause();
}

void Audio::beginFrame(Engine& engine) {
    setGamePaused(engine.time().timeScale() <= 0.0f);
}

void Audio::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

void Audio::setGroupVolume(AudioGroup group, float volume) {
    groups_[index(group)].volume = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

void Audio::setGroupMuted(AudioGroup group, bool muted) {
    groups_[index(group)].muted = muted;
    applyVolumes();
}

void Audio::applyPause() {
    if (!device_)
        return;
    if (paused()) {
        Mix_Pause(-1);
        return;
    }
    for (int ch = 0; ch < kChannels; ++ch) {
        if (gamePaused_ && !channelIgnoresGamePause_[ch])
            Mix_Pause(ch);
        else
            Mix_Resume(ch);
    }
}

int Audio::mixVolume(float volume, AudioGroup group) const {
    const Group& g = groups_[index(group)];
    if (muted_ || g.muted)
        return 0;
    return int(std::clamp(volume * master_ * g.volume, 0.0f, 1.0f) * float(MIX_MAX_VOLUME) + 0.5f);
}

void Audio::applyVolumes() {
    if (!device_)
        return;
    for (int ch = 0; ch < kChannels; ++ch)
        Mix_Volume(ch, mixVolume(channelVolume_[ch], channelGroup_[ch]));
}

Voice Audio::start(const SynthClip& clip, bool loop, float volume, bool ignoresGamePause,
                   AudioGroup group) {
    if (!device_)
        return {};
    loadIntoMixer();
    auto index = std::size_t(&clip - clips().data());
    if (index >= loaded_.size())
        return {};
    int ch = Mix_PlayChannel(-1, loaded_[index]->chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels)
        return {};
    channelSerial_[ch] = nextSerial_++;
    channelVolume_[ch] = volume;
    channelGroup_[ch] = group;
    channelIgnoresGamePause_[ch] = ignoresGamePause;
    Mix_Volume(ch, mixVolume(volume, group));
    if (paused() || (gamePaused_ && !ignoresGamePause))
        Mix_Pause(ch);
    else
        Mix_Resume(ch); // the channel may have been held for the voice before
    return {ch, channelSerial_[ch]};
}

void Audio::stop(Voice voice) {
    if (!device_ || !voice || voice.channel < 0 || voice.channel >= kChannels)
        return;
    if (channelSerial_[voice.channel] != voice.serial)
        return; // the channel plays another
    Mix_HaltChannel(voice.channel);
    // Real serials start at 1, so with 0 here no copy of the stopped voice matches the channel any
    // more.
    channelSerial_[voice.channel] = 0;
}

bool Audio::playing(Voice voice) const {
    if (!device_ || !voice || voice.channel < 0 || voice.channel >= kChannels)
        return false;
    return channelSerial_[voice.channel] == voice.serial && Mix_Playing(voice.channel) != 0;
}

bool Audio::held(Voice voice) const {
    if (!device_ || !voice || voice.channel < 0 || voice.channel >= kChannels)
        return false;
    return channelSerial_[voice.channel] == voice.serial && Mix_Paused(voice.channel) != 0;
}

void Audio::setVolume(Voice voice, float volume) {
    if (!device_ || !voice || voice.channel < 0 || voice.channel >= kChannels)
        return;
    if (channelSerial_[voice.channel] != voice.serial)
        return;
    channelVolume_[voice.channel] = volume;
    Mix_Volume(voice.channel, mixVolume(volume, channelGroup_[voice.channel]));
}

} // namespace eng
