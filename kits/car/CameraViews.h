// CameraViews: the car kit camera rig's view cycle, chase, hood, wheel, fixed, cinematic, top,
// orbit (counter 0 to 6), and the pose sums of the views, apart from any component so that
// they can be checked on their own.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kits {

enum class CameraView { Chase = 0, Hood, Wheel, Fixed, Cinematic, Top, Orbit };
constexpr int kCameraViewCount = 7;

const char* cameraViewName(CameraView view);

// The view after counter (which may be any number: it is taken round the cycle first) among
// those offered; the chase view is always offered, so this ends there at the latest.
int nextOfferedView(int counter, const std::array<bool, kCameraViewCount>& offered);

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Looking from eye at target with world up (straight down and up are handled).
glm::quat lookRotation(const glm::vec3& eye, const glm::vec3& target);

// Behind a target that faces heading (a horizontal direction), distance back and height up,
// looking at a point lookHeight above the target.
CameraPose chasePose(const glm::vec3& target, const glm::vec3& heading, float distance,
                     float height, float lookHeight);

// The horizontal direction of a forward vector; fallback when it points straight up or down.
glm::vec3 flatHeading(const glm::vec3& forward, const glm::vec3& fallback);

// Turns a heading towards another by at most the fraction of the angle between them.
glm::vec3 blendHeading(const glm::vec3& from, const glm::vec3& to, float fraction);

} // namespace kits
