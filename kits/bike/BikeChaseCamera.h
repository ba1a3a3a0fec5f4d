// BikeChaseCamera: the bike kit's camera, on the object that carries the scene's camera (or
// above it). It follows "target" from followDistance behind and height above, swinging round
// behind it as it turns and looking lookAhead metres past it, or sits at one of the bike's
// camera-switch views; changeView() (also the "c" key) steps through the chase view and then
// each of those views in turn.
// The camera keeps what it knows of the bike it follows: its transform, its controller and
// rigid body, and from the controller's settings the camera-switch views and the rider.
// setTarget() fills all of them from one transform. Extension points: see
// BikeChaseCameraExtension.h. With no target the camera stays where it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "kits/bike/BikeController.h"

#include <string>

namespace kits {

class BikeChaseCamera : public eng::Component {
  public:
    static void describe(eng::Describe<BikeChaseCamera>& d);

    eng::Ref<eng::Transform> target;
    eng::Ref<BikeController> bikeController;
    eng::Ref<eng::Rigidbody> rigidbody;
    eng::List<eng::Ref<eng::Transform>> cameraSwitchViews;
    eng::Ref<eng::Transform> rider;

    float followDistance = 4.0f;
    float height = 1.7f;
    float lookHeight = 0.9f;
    float lookAhead = 0.0f; // the chase looks this far ahead of the bike, so the road shows
    float followSpeed = 5.0f;
    int viewIndex = 0; // 0: chase; n: the bike's camera-switch view n - 1
    std::string changeViewKey = "c";

    // Follows t from now on, with its controller, body, views and rider (empty: none).
    void setTarget(eng::Transform* t);
    void changeView();
    void snap();

    void onEnable() override;
    void start() override;
    void lateUpdate() override;

  private:
    void place(float dt);
    glm::vec3 heading_{0.0f, 0.0f, 1.0f};
    bool snapNext_ = true;
};

} // namespace kits
