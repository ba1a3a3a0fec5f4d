// Audio: the engine's sound service. It synthesises the game's clips on a thread of its own
// from the moment it is made (the first frame needs none of them, so start-up does not wait;
// the first call that needs a clip does) and, when asked to and a device opens, plays them
// through SDL2_mixer. Without a device (headless, tests, a machine with no sound card)
// nothing is heard, but every voice still has a length, so AudioSource::isPlaying() behaves
// the same: a one-shot ends after its clip's length of game time. Muting keeps voices running
// at zero volume; pausing holds them where they are (the app in the background, a
// full-screen ad). Reasons to pause or mute from the app and from the platform's background
// events are kept apart, so coming back to the foreground does not unpause an ad's silence.
// Every voice belongs to a volume group (effects or music); a group's volume and mute scale
// its voices on top of the master volume, at once for the voices already playing.
// Game sounds also hold while game time stands still (a pause panel, a frozen end panel) and
// go on with it; a voice started as ignoring that (the interface's click) plays regardless.
#pragma once

#include "engine/audio/ClipSynth.h"
#include "engine/core/System.h"

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace eng {

class Engine;
class Log;
class Platform;

struct AudioOptions {
    bool openDevice = true;
    int sampleRate = 44100;
};

enum class AudioGroup { Effects, Music };
inline constexpr int kAudioGroups = 2;

// A playing clip on a mixer channel; empty when nothing was started.
struct Voice {
    int channel = -1;
    unsigned long long serial = 0;
    explicit operator bool() const { return serial != 0; }
};

class Audio : public System {
  public:
    Audio(Log& log, AudioOptions options = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool hasDevice() const { return device_; }
    // Pauses while the app is in the background (SDL's app and window events).
    void attach(Platform& platform);

    const SynthClip* clip(std::string_view name) const;
    std::vector<std::string> clipNames() const;

    void setMuted(bool muted);
    bool muted() const { return muted_; }
    void setPaused(bool paused);
    bool paused() const { return paused_ || background_; }
    void setBackground(bool inBackground);
    // Holds every voice but those started with ignoresGamePause. Followed from the time
    // scale at the start of each frame once the service is one of the engine's systems.
    void setGamePaused(bool paused);
    bool gamePaused() const { return gamePaused_; }
    void beginFrame(Engine& engine) override;
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }
    // 0..1; a muted group keeps its volume for when it is unmuted.
    void setGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const { return groups_[index(group)].volume; }
    void setGroupMuted(AudioGroup group, bool muted);
    bool groupMuted(AudioGroup group) const { return groups_[index(group)].muted; }

    // For AudioSource. With no device these return an empty voice and do nothing.
    Voice start(const SynthClip& clip, bool loop, float volume, bool ignoresGamePause = false,
                AudioGroup group = AudioGroup::Effects);
    void stop(Voice voice);
    // Whether the mixer still plays the voice (a paused voice counts as playing).
    bool playing(Voice voice) const;
    // Whether the mixer holds the voice where it is (false with no device).
    bool held(Voice voice) const;
    void setVolume(Voice voice, float volume);

  private:
    struct Loaded;
    // The clips, once the synthesis is done (waiting for it the first time).
    const std::vector<SynthClip>& clips() const;
    void loadIntoMixer();
    void applyPause();
    void applyVolumes();
    int mixVolume(float volume, AudioGroup group) const;
    static std::size_t index(AudioGroup group) { return std::size_t(group); }

    struct Group {
        float volume = 1.0f;
        bool muted = false;
    };

    Log& log_;
    int sampleRate_;
    mutable std::future<std::vector<SynthClip>> synthesis_;
    mutable std::vector<SynthClip> clips_;
    std::vector<std::unique_ptr<Loaded>> loaded_; // the mixer's chunks, by clip index
    std::vector<unsigned long long> channelSerial_;
    std::vector<float> channelVolume_;
    std::vector<AudioGroup> channelGroup_;
    Group groups_[kAudioGroups];
    std::vector<bool> channelIgnoresGamePause_;
    unsigned long long nextSerial_ = 1;
    bool device_ = false;
    bool subsystem_ = false; // SDL's audio subsystem is ours to quit
    bool muted_ = false;
    bool paused_ = false;
    bool background_ = false;
    bool gamePaused_ = false;
    float master_ = 1.0f;
    std::shared_ptr<Audio*> self_;
};

} // namespace eng
