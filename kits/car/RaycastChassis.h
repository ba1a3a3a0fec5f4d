// RaycastChassis: the wheels of a kit vehicle (car, truck, motorbike, the plane's gear): a
// Bullet raycast vehicle on a Rigidbody's own body, Y-up, whose wheel rays skip the vehicle
// itself, triggers and objects without contact response.
// What it promises:
// - attach() wires a vehicle to its Rigidbody's pre-step: before every physics step the
//   wheels are made (bind()) the first time and again whenever the world has dropped the body
//   they were made on (the Rigidbody was switched off and on, the scene went), so the wheels
//   never run on a dead chassis; then the vehicle's own step runs.
// - Everything it reports (contacts, suspension lengths) is what the last physics step saw;
//   reading it never touches Bullet's body, so it is safe from update() and after the body is
//   gone (it then reads as "no wheels on the ground").
// - Attachment points are in the vehicle object's rotated, unscaled frame (metres from its
//   origin); the centre of mass offset of the Rigidbody is taken care of here.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace kits {

struct WheelMount {
    glm::vec3 attach{0.0f}; // where the suspension is fixed to the body
    float radius = 0.35f;
    float restLength = 0.4f;    // suspension length with no load
    float travel = 0.15f;       // metres either way of the rest length
    float stiffness = 30.0f;    // spring per unit of chassis mass (N/m per kg)
    float damping = 3.3f;       // compression damper per unit of chassis mass
    float relaxation = 5.5f;    // rebound damper per unit of chassis mass
    float frictionSlip = 1.5f;  // tyre grip as a friction coefficient
    float rollInfluence = 0.1f; // 0: side grip acts at the centre of mass (no roll), 1: at the road
    float maxForce = 12000.0f;  // N the spring may push with
    bool front = false;
};

class RaycastChassis {
  public:
    RaycastChassis();
    ~RaycastChassis();
    RaycastChassis(const RaycastChassis&) = delete;
    RaycastChassis& operator=(const RaycastChassis&) = delete;

    // The wheels to make, for the body they go on; none leaves the vehicle without wheels.
    using Mounts = std::function<std::vector<WheelMount>(const eng::Rigidbody& body)>;
    // The vehicle's own work before a physics step; wheels: whether they run this step.
    using Step = std::function<void(eng::Rigidbody& body, float dt, bool wheels)>;

    // From the vehicle's onEnable: before every physics step of body while owner is active
    // and enabled, the wheels from mounts unless they already run, then step.
    void attach(eng::Rigidbody& body, eng::Component& owner, Mounts mounts, Step step);
    // From the vehicle's onDisable: no more steps, and the wheels out of the world.
    void detach();

    // Makes the wheels on rb's body unless they already run on it. False without a body.
    bool bind(eng::Rigidbody& rb, const std::vector<WheelMount>& wheels);
    // Takes the wheels out of the world; the next bind() makes them again.
    void release();
    bool bound() const;

    int wheelCount() const;
    // Inputs for the coming step. Steering is in radians, positive turns right; engine force
    // in newtons along the wheel's rolling direction; brake as an impulse per step.
    void setSteering(int wheel, float radians);
    void setEngineForce(int wheel, float newtons);
    void setBrake(int wheel, float impulse);
    void setFrictionSlip(int wheel, float slip);

    // From the last step.
    bool inContact(int wheel) const;
    int wheelsInContact() const;
    float suspensionLength(int wheel) const;
    // How far a wheel's hub stands above where it was modelled, with the suspension then at
    // modelledLength: where to draw the wheel. 0 while no wheels run.
    float hubRise(int wheel, float modelledLength) const;
    glm::vec3 contactNormal(int wheel) const;
    // The mean contact normal of the wheels on the ground, or up when none is.
    glm::vec3 groundNormal() const;

  private:
    class Vehicle;
    bool valid(int wheel) const;
    std::shared_ptr<Vehicle> vehicle_;
    eng::Ref<eng::Rigidbody> owner_;
    eng::Ref<eng::Rigidbody> hookBody_; // whose pre-step runs the attached vehicle
    int hook_ = 0;
};

} // namespace kits
