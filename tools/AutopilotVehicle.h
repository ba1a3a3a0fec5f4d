// AutopilotVehicle: what the bot knows of the vehicle it drives, read from the vehicle's own
// components and never written: where it is and which way it faces, its speed, its steering
// lock at that speed, where its rear axle and its body collider sit. The player's road
// vehicle is the object tagged "Player" with a car kit vehicle or a motorbike; the plane is
// the one that carries the tilt control (and only on the flying level, where no road
// vehicle is the player's). Everything goes through Refs: a vehicle destroyed under the bot
// reads as gone, never as a dangling pointer.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace eng {
class Engine;
} // namespace eng

namespace kits {
class BikeController;
class CarVehicle;
class FlightModel;
} // namespace kits

namespace game {
class AeroplaneUserControl4Axis;
} // namespace game

namespace tools {

class AutopilotVehicle {
  public:
    enum class Kind { None, Car, Bike, Plane };

    // The player's vehicle in the engine's scene, or one of Kind::None.
    static AutopilotVehicle find(eng::Engine& engine);

    Kind kind() const { return alive() ? kind_ : Kind::None; }
    bool alive() const;
    bool sameAs(const AutopilotVehicle& other) const;
    eng::GameObject* object() const { return object_.get(); }
    kits::CarVehicle* car() const;
    kits::BikeController* bike() const;
    kits::FlightModel* plane() const;
    game::AeroplaneUserControl4Axis* planeControl() const;

    glm::vec3 position() const;
    // Unit heading in the ground plane.
    glm::vec3 forward() const;
    // Speed along the heading, negative backwards.
    float speed() const;
    // Where the pure-pursuit arc starts: the middle of the rear axle, world.
    glm::vec3 rearAxle() const;
    float wheelbase() const { return wheelbase_; }
    // Steering lock at the current speed, radians.
    float steerLimit() const;
    // How the lock narrows: degrees at rest and at speed, and the speed (m/s) where it has.
    void steerLock(float& atRest, float& atSpeed, float& fadeSpeed) const;
    bool isTruck() const { return heavy_; }
    // The body collider (tag "body") as a box in the vehicle's frame.
    glm::vec3 bodyCentre() const { return bodyCentre_; }
    glm::vec3 bodyHalfSize() const { return bodyHalf_; }
    // The vehicle's length and width as it stands on the road.
    float length() const { return 2.0f * bodyHalf_.z; }
    float width() const { return 2.0f * bodyHalf_.x; }

  private:
    void measure();

    Kind kind_ = Kind::None;
    eng::Ref<eng::GameObject> object_;
    eng::Ref<eng::Component> driver_; // the kit component that moves it
    eng::Ref<eng::Component> control_;
    float rearAxleZ_ = -1.3f;
    float wheelbase_ = 2.6f;
    bool heavy_ = false;
    glm::vec3 bodyCentre_{0.0f, 0.9f, 0.0f};
    glm::vec3 bodyHalf_{0.9f, 0.6f, 2.1f};
};

} // namespace tools
