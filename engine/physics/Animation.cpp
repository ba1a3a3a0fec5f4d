/*
 * Advances a clock by game time and writes each track's pose at that moment into the Transform it
 * drives. play() looks up the targets, rewinds and poses once; update() then moves the clock,
 * wraps or ends it, and passes it to sample(). targets_ runs parallel to tracks, so one index
 * means the same track in both.
 */
#include "engine/physics/Animation.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace eng {

void Animation::describe(Describe<Animation>& d) {
    d.field("tracks", &Animation::tracks)
        .field("duration", &Animation::duration, Range{0.0, 1e6})
        .field("loop", &Animation::loop)
        .field("playOnEnable", &Animation::playOnEnable)
        .op("Play", &Animation::play)
        .op("Stop", &Animation::stop);
}

void Animation::onEnable() {
    if (playOnEnable)
        play();
}

float Animation::length() const {
    if (duration > 0.0f)
        return duration;
    float t = 0.0f;
    for (const auto& track : tracks)
        t = std::max(t, track.endTime());
    return t;
}

float Animation::normalizedTime() const {
    float len = length();
    // A clip of no length counts as finished rather than dividing by zero.
    return len > 0.0f ? std::min(time_ / len, 1.0f) : 1.0f;
}

void Animation::resolveTargets() {
    targets_.clear();
    for (const auto& track : tracks) {
        Transform* t = track.target.empty() ? &transform() : transform().find(track.target);
        if (!t)
            log().warning("Animation on '" + gameObject().path() + "': no child \"" + track.target +
                          "\"; its track is skipped");
        // A missing child still gets its empty entry; without it later tracks would drive the
        // wrong objects.
        targets_.push_back(Ref<Transform>(t));
    }
}

void Animation::play() {
    resolveTargets();
    time_ = 0.0f;
    playing_ = true;
    sample(0.0f);
}

void Animation::sample(float t) {
    // True when sample() comes before the first play() or tracks were added or removed; a changed
    // target name alone needs a new play().
    if (targets_.size() != tracks.size())
        resolveTargets();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        Transform* target = targets_[i].get();
        if (!target)
            continue;
        const AnimationTrack& track = tracks[static_cast<long long>(i)];
        glm::vec3 p;
        glm::quat q;
        if (track.samplePosition(t, p))
            target->setLocalPosition(p);
        if (track.sampleRotation(t, q))
            target->setLocalRotation(q);
    }
}

void Animation::update() {
    if (!playing_)
        return;
    float len = length();
    time_ += time().deltaTime();
    if (time_ >= len) {
        if (loop && len > 0.0f) {
            // Keeps the overshoot: at length 2, a clock of 2.1 goes on from 0.1.
            time_ = std::fmod(time_, len);
        } else {
            // Stopping exactly on the length makes the sample below land on the final pose.
            time_ = len;
            playing_ = false;
        }
    }
    sample(time_);
}

} // namespace eng
