// PlayerVehicle: the vehicle the player drives now, as the recovery code needs it: the object
// tagged "Player" that carries a car kit vehicle, a motorbike or (on the flying level) the
// cargo plane's flight model. It is held through Refs, so a vehicle that the parking
// missions destroy when they swap it between stages (or that stops being the player's) reads
// as gone, and the holder looks it up again.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
class Engine;
} // namespace eng

namespace game {

class PlayerVehicle {
  public:
    enum class Kind { None, Car, Bike, Plane };

    static PlayerVehicle find(eng::Engine& engine);

    Kind kind() const { return alive() ? kind_ : Kind::None; }
    bool alive() const;
    eng::GameObject* object() const { return object_.get(); }
    eng::Rigidbody* body() const { return body_.get(); }
    // The accelerator (or the brake, which reverses) asked for: the player is trying to move.
    bool pedalHeld() const;
    // Wheels touching the ground; the plane counts its gear as one.
    int wheelsOnGround() const;
    float planarSpeed() const;

  private:
    Kind kind_ = Kind::None;
    eng::Ref<eng::GameObject> object_;
    eng::Ref<eng::Component> driver_;  // the kit component that moves it
    eng::Ref<eng::Component> control_; // the plane's player input
    eng::Ref<eng::Rigidbody> body_;
};

} // namespace game
