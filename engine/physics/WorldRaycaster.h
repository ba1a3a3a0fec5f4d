// WorldRaycaster: the wheel-ray caster a kit hands to a btRaycastVehicle. Unlike Bullet's
// default one it never takes the vehicle itself, a trigger or an object without contact
// response for ground, so a parking volume under the car cannot lift its wheels off the road.
// It holds its vehicle through a Ref: once the Rigidbody is gone the rays simply miss.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

namespace eng {
class PhysicsWorld;
}

namespace eng::physics {

class WorldRaycaster final : public btVehicleRaycaster {
  public:
    WorldRaycaster(PhysicsWorld& world, Rigidbody& vehicle);
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

  private:
    PhysicsWorld& world_;
    Ref<Rigidbody> vehicle_;
};

} // namespace eng::physics
