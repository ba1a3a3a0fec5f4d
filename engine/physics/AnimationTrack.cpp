/*
 * Parses keyframe tracks from JSON and evaluates them at a given time. Reading rejects keys that
 * run backwards, and the sampling functions rely on that order: they find the surrounding pair by
 * binary search and blend between the two. Both samplers return false for a channel without keys,
 * leaving the output untouched, so the caller can keep that part of the pose.
 */
#include "engine/physics/AnimationTrack.h"

#include <algorithm>

namespace eng {

namespace {

// Index of the first key strictly later than t: 0 means t is before all keys, size() means it is
// at or past the last. With keys at 0 and 2.5, t = 1 gives 1 and t = 2.5 gives 2.
template <class Key> std::size_t keyAfter(const std::vector<Key>& keys, float t) {
    return static_cast<std::size_t>(
        std::upper_bound(keys.begin(), keys.end(), t,
                         [](float v, const Key& k) { return v < k.time; }) -
        keys.begin());
}

// Reads [[t, x, y, z], ...] in time order.
bool readKeys(const nlohmann::json& j, const char* what,
              std::vector<std::pair<float, glm::vec3>>& out, FieldContext& ctx, std::string& err) {
    if (!j.is_array()) {
        err = std::string(what) + ": expected an array of [time, x, y, z] keys";
        return false;
    }
    out.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        float v[4];
        std::string inner;
        if (!detail::readFloats(j[i], v, 4, ctx, inner)) {
            err = std::string(what) + " key " + std::to_string(i) + ": " + inner;
            return false;
        }
        // Equal times pass on purpose of the search: of two keys at the same time the later one
        // wins from that moment, which makes a jump.
        if (v[0] < 0.0f || (!out.empty() && v[0] < out.back().first)) {
            err = std::string(what) + " key " + std::to_string(i) + ": times must not go backwards";
            return false;
        }
        out.emplace_back(v[0], glm::vec3(v[1], v[2], v[3]));
    }
    return true;
}

} // namespace

// Looks only at the last key of each channel, which is the latest because keys are in time order;
// a track without keys ends at 0.
float AnimationTrack::endTime() const {
    float t = 0.0f;
    if (!position.empty())
        t = std::max(t, position.back().time);
    if (!rotation.empty())
        t = std::max(t, rotation.back().time);
    return t;
}

bool AnimationTrack::samplePosition(float t, glm::vec3& out) const {
    if (position.empty())
        return false;
    std::size_t i = keyAfter(position, t);
    if (i == 0)
        out = position.front().value;
    else if (i == position.size())
        out = position.back().value;
    else {
        const PositionKey& a = position[i - 1];
        const PositionKey& b = position[i];
        float span = b.time - a.time;
        // Keys at 0 and 2.5 with t = 1 give a fraction of 0.4, so z from -4 to -6 comes out as
        // -4.8.
        out = span > 0.0f ? glm::mix(a.value, b.value, (t - a.time) / span) : b.value;
    }
    return true;
}

bool AnimationTrack::sampleRotation(float t, glm::quat& out) const {
    if (rotation.empty())
        return false;
    std::size_t i = keyAfter(rotation, t);
    if (i == 0)
        out = rotation.front().value;
    else if (i == rotation.size())
        out = rotation.back().value;
    else {
        const RotationKey& a = rotation[i - 1];
        const RotationKey& b = rotation[i];
        float span = b.time - a.time;
        // slerp keeps the result a unit rotation and turns at a steady rate between the keys.
        out = span > 0.0f ? glm::slerp(a.value, b.value, (t - a.time) / span) : b.value;
    }
    return true;
}

bool readAnimationTrack(const nlohmann::json& j, AnimationTrack& out, FieldContext& ctx,
                        std::string& err) {
    if (!j.is_object()) {
        err = "expected a track {\"target\", \"position\", \"rotation\"}";
        return false;
    }
    // Filled apart from out, so a failed read leaves the caller's track as it was.
    AnimationTrack track;
    for (const auto& [key, value] : j.items()) {
        if (key == "target") {
            if (!value.is_string()) {
                err = "target: expected a string";
                return false;
            }
            track.target = value.get<std::string>();
        } else if (key == "position" || key == "rotation") {
            std::vector<std::pair<float, glm::vec3>> keys;
            if (!readKeys(value, key.c_str(), keys, ctx, err))
                return false;
            for (const auto& [t, v] : keys) {
                // Euler angles become quaternions once, here, so sampling can slerp directly.
                if (key == "position")
                    track.position.push_back({t, v});
                else
                    track.rotation.push_back({t, detail::quatFromEulerDegrees(v)});
            }
        } else {
            err = "unknown track field \"" + key + "\"";
            return false;
        }
    }
    out = std::move(track);
    return true;
}

} // namespace eng
