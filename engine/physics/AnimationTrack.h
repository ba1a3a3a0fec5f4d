// AnimationTrack: keyframes of one object's local position and rotation, as a scene file
// writes them:
//   {"target": "Ramp", "position": [[0, 0, 1, -4], [2.5, 0, 0.2, -6]],
//    "rotation": [[0, 0, 0, 0], [2.5, -12, 0, 0]]}
// Each key is [time in seconds, x, y, z]: metres for position, Euler degrees (as scene files
// write rotations) for rotation. "target" is a path below the animated object; empty or absent
// means the object itself. Keys must come in time order. Between keys positions are linear and
// rotations take the shortest arc; before the first and after the last key the end value holds.
#pragma once

#include "engine/core/FieldTraits.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace eng {

struct PositionKey {
    float time;
    glm::vec3 value;
};
struct RotationKey {
    float time;
    glm::quat value;
};

struct AnimationTrack {
    std::string target;
    std::vector<PositionKey> position;
    std::vector<RotationKey> rotation;

    float endTime() const;
    bool samplePosition(float t, glm::vec3& out) const;
    bool sampleRotation(float t, glm::quat& out) const;
};

bool readAnimationTrack(const nlohmann::json& j, AnimationTrack& out, FieldContext& ctx,
                        std::string& err);

template <> struct FieldTraits<AnimationTrack> : PlainFieldTraits<AnimationTrack> {
    static bool read(const nlohmann::json& j, AnimationTrack& out, FieldContext& ctx,
                     std::string& err) {
        return readAnimationTrack(j, out, ctx, err);
    }
};

} // namespace eng
