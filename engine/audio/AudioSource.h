// AudioSource: a clip on an object. play() starts the clip from its beginning every time
// (a second play restarts it, it never stacks); a one-shot counts as playing for its clip's
// length, a looping one until stop(). A disabled source, or one on an inactive object, is
// silent: disabling stops it and play() does nothing. With playOnAwake it starts whenever it
// becomes enabled. An unknown clip name is logged once and the source stays silent. "group"
// is "effects" (the default) or "music": the volume group the voice plays under.
// becomes enabled. An unknown clip name is logged once and the source stays silent. While game
// time stands still a source holds where it is, unless it ignores the pause (a button's
// click, which must answer a press on a pause panel).
#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

#include <string>

namespace eng {

class AudioSource : public Component {
  public:
    static void describe(Describe<AudioSource>& d);

    std::string clip;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;
    std::string group = "effects";
    bool ignorePause = false;

    void play();
    void stop();
    bool isPlaying() const;
    // Whether the mixer holds its voice for a pause (never with no device).
    bool isHeld() const;
    // Applies a changed volume to the voice that is playing now.
    void setVolume(float v);

    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    Audio* audio() const;
    bool playing_ = false;
    bool looping_ = false;
    float elapsed_ = 0.0f;
    float length_ = 0.0f;
    Voice voice_;
    std::string warnedClip_;
};

void registerAudioTypes(Registry& registry);

} // namespace eng
