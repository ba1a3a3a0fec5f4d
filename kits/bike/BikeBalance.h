// BikeBalance: the sums that keep the kit's motorbike on its wheels, apart from Bullet so that
// they can be checked on their own. The physics body never leans: it is held upright about its
// own forward axis, and the lean a rider would take in a turn is drawn on the model only.
#pragma once

#include <glm/glm.hpp>

namespace kits::bike {

// How far the body is rolled about its forward axis, in radians, positive when its right side
// is down (the way it leans in a right turn).
float rollAngle(const glm::vec3& forward, const glm::vec3& up);

// The angular velocity that keeps everything the body is doing except its roll, which is
// replaced by a turn back to upright at strength per second.
glm::vec3 uprightAngularVelocity(const glm::vec3& angularVelocity, const glm::vec3& forward,
                                 const glm::vec3& up, float strength);

// The lean of a balanced rider: atan(speed x yaw rate / g), positive leaning right, capped.
// Yaw rate is positive turning right (radians per second about world up).
float balancedLean(float speed, float yawRate, float maxLean);

// The rate of turn (radians per second about up, positive right) of wheels that roll at speed
// with the front one turned by steer: what a bike can turn at without sliding.
float steeredYawRate(float speed, float steer, float wheelbase);

} // namespace kits::bike
