// CarCameraRig: the car kit's camera, on the object that carries the scene's camera (or
// above it). It follows "target" in one of the views chase, hood, wheel, fixed, cinematic,
// top and orbit, which viewSwitchCounter numbers 0 to 6. changeView() (also the "c" key)
// advances the counter to the next view the rig offers and shows it; the chase view is always
// offered, the others each have a use...View switch. A counter that names a view the rig does
// not offer shows the chase view.
// Extension point: CarCameraRigExtension components on the rig's object run at the start of
// the rig's start and of every frame, before the rig's own work (see that header).
// With no target the rig stays where it is. The chase view looks at a point lookAhead metres
// ahead of the target, so that the target sits low on the screen and the road ahead shows.
// The wheel view sits high behind the target, at the vehicle's wheelCameraOffset in its
// heading, and looks down past it at the road ahead. Every view but the hood keeps out of
// walls and roofs by pulling in in front of whatever lies between the target and the camera.
// The rig sets the field of view of the camera on its object (or below it) to the view's:
// cockpitFieldOfView in the hood view, chaseFieldOfView in the others.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "kits/car/CameraViews.h"

#include <array>
#include <string>

namespace kits {

class CarCameraRig : public eng::Component {
  public:
    static void describe(eng::Describe<CarCameraRig>& d);

    eng::Ref<eng::Transform> target;
    float chaseDistance = 6.0f;
    float chaseHeight = 2.2f;
    float lookHeight = 1.0f;   // the chase view looks at this point above the target...
    float lookAhead = 0.0f;    // ...and this far ahead of it
    float followSpeed = 4.0f;  // how quickly the chase view swings round behind the target
    int viewSwitchCounter = 0; // 0..6: chase, hood, wheel, fixed, cinematic, top, orbit

    bool useHoodView = true;
    bool useWheelView = true;
    bool useFixedView = true;
    bool useCinematicView = true;
    bool useTopView = true;
    bool useOrbitView = true;

    std::string changeViewKey = "c";
    float topHeight = 22.0f;
    float cinematicDistance = 9.0f;
    float fixedRange = 45.0f;
    float orbitDistance = 8.0f; // or the chase distance, when that is further
    float chaseFieldOfView = 60.0f;
    float cockpitFieldOfView = 70.0f; // hood view

    // Advances the counter to the next offered view and shows it at once.
    void changeView();
    CameraView view() const; // the view being shown
    bool offers(CameraView view) const;
    // Puts the camera in place for the current view now, without smoothing.
    void snap();

    void start() override;
    void lateUpdate() override;

  private:
    void place(float dt);
    void placeChase(const eng::Transform& t, float dt);
    void placeHighRear(const eng::Transform& t, const glm::vec3& offset, float dt);
    void followHeading(const eng::Transform& t, float dt);
    // eye, brought in in front of any wall between the target's look point and it.
    glm::vec3 clear(const eng::Transform& t, const glm::vec3& eye);
    void placeFixed(const eng::Transform& t);
    void placeOrbit(const eng::Transform& t);
    void setPose(const CameraPose& pose, float fieldOfView);
    void applyFieldOfView(float degrees);
    std::array<bool, kCameraViewCount> offered() const;

    glm::vec3 heading_{0.0f, 0.0f, 1.0f};
    glm::vec3 fixedPoint_{0.0f};
    bool fixedPlaced_ = false;
    float cinematicAngle_ = 0.0f;
    float orbitYaw_ = 0.0f;
    float orbitPitch_ = 20.0f;
    int shownView_ = -1;
    bool snapNext_ = true;
};

} // namespace kits
