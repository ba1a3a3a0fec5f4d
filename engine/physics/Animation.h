// Animation: plays keyframed tracks (AnimationTrack.h) on its object and the children they
// name, in game time: doors, ramps, barriers. It plays from the start whenever the component
// is enabled (with "playOnEnable", the default), so switching a door's object on opens it.
// "duration" is the clip's length (0: up to the last key); at the end a clip holds its last
// pose and stops, or starts over with "loop". Colliders on animated pieces follow them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Registry.h"
#include "engine/physics/AnimationTrack.h"

namespace eng {

class Animation final : public Component {
  public:
    List<AnimationTrack> tracks;
    float duration = 0.0f;
    bool loop = false;
    bool playOnEnable = true;

    static void describe(Describe<Animation>& d);
    void onEnable() override;
    void update() override;

    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // 0 at the start, 1 at the end.
    float normalizedTime() const;
    float length() const;
    // Puts every track's target in its pose at t seconds.
    void sample(float t);

  private:
    void resolveTargets();

    std::vector<Ref<Transform>> targets_;
    float time_ = 0.0f;
    bool playing_ = false;
};

} // namespace eng
