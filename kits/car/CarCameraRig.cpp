/*
 * Moves the rig's own transform each late update to suit the current view of the target.
 * Extensions run first and may stop the frame; then the view key is read and place() picks the
 * view, resets its state if it has just changed, and works out a pose. Each view ends in setPose,
 * which also sets the field of view. heading_ is the smoothed direction of the chase view, and the
 * fixed and top views borrow it when the target points straight up or down.
 */
#include "kits/car/CarCameraRig.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "kits/car/CameraClearance.h"
#include "kits/car/CarCameraRigExtension.h"
#include "kits/car/CarVehicle.h"

#include <algorithm>
#include <cmath>

namespace kits {

namespace {
constexpr float kCinematicTurn = 12.0f; // degrees per second
constexpr float kOrbitDegreesPerPixel = 0.3f;

// Runs f on every enabled extension of the rig; false when one of them asked to skip.
template <class F> bool eachExtension(CarCameraRig& rig, const char* callback, F&& f) {
    bool goOn = true;
    // f runs before goOn is tested, so an extension that returns false does not keep later ones
    // from running. One that throws never reaches the assignment and leaves the answer as it was.
    for (CarCameraRigExtension* ext : rig.gameObject().getComponents<CarCameraRigExtension>())
        if (ext->isActiveAndEnabled())
            rig.engine().guarded(*ext, callback, [&] { goOn = f(*ext) && goOn; });
    return goOn;
}
} // namespace

void CarCameraRig::describe(eng::Describe<CarCameraRig>& d) {
    d.field("target", &CarCameraRig::target)
        .field("chaseDistance", &CarCameraRig::chaseDistance, eng::Range{0, 1000})
        .field("chaseHeight", &CarCameraRig::chaseHeight, eng::Range{-100, 1000})
        .field("lookHeight", &CarCameraRig::lookHeight)
        .field("followSpeed", &CarCameraRig::followSpeed, eng::Range{0, 100})
        .field("viewSwitchCounter", &CarCameraRig::viewSwitchCounter,
               eng::Range{0, kCameraViewCount - 1})
        .field("useHoodView", &CarCameraRig::useHoodView)
        .field("useWheelView", &CarCameraRig::useWheelView)
        .field("useFixedView", &CarCameraRig::useFixedView)
        .field("useCinematicView", &CarCameraRig::useCinematicView)
        .field("useTopView", &CarCameraRig::useTopView)
        .field("useOrbitView", &CarCameraRig::useOrbitView)
        .field("changeViewKey", &CarCameraRig::changeViewKey)
        .field("topHeight", &CarCameraRig::topHeight, eng::Range{1, 10000})
        .field("cinematicDistance", &CarCameraRig::cinematicDistance, eng::Range{0.5, 1000})
        .field("fixedRange", &CarCameraRig::fixedRange, eng::Range{1, 10000})
        .field("orbitDistance", &CarCameraRig::orbitDistance, eng::Range{0.5, 1000})
        .field("chaseFieldOfView", &CarCameraRig::chaseFieldOfView, eng::Range{1, 179})
        .field("cockpitFieldOfView", &CarCameraRig::cockpitFieldOfView, eng::Range{1, 179})
        .op("changeView", &CarCameraRig::changeView);
}

std::array<bool, kCameraViewCount> CarCameraRig::offered() const {
    // The order must match the CameraView enum, because offers() and nextOfferedView() index this
    // array by view number.
    return {true,       useHoodView, useWheelView, useFixedView, useCinematicView,
            useTopView, useOrbitView};
}

bool CarCameraRig::offers(CameraView v) const {
    return offered()[static_cast<std::size_t>(v)];
}

CameraView CarCameraRig::view() const {
    // The counter is a public field, so it is checked before it is used as an index. It is not
    // corrected here: with the fixed view switched off, a counter of 3 shows the chase view, and
    // changeView() still steps on from 3 to 4.
    if (viewSwitchCounter < 0 || viewSwitchCounter >= kCameraViewCount)
        return CameraView::Chase;
    auto v = static_cast<CameraView>(viewSwitchCounter);
    return offers(v) ? v : CameraView::Chase;
}

void CarCameraRig::changeView() {
    viewSwitchCounter = nextOfferedView(viewSwitchCounter, offered());
    snap();
}

void CarCameraRig::snap() {
    // With no target, place() returns before it clears this flag, so the snap waits until there is
    // a target to place against.
    snapNext_ = true;
    place(0.0f);
}

void CarCameraRig::start() {
    // Extensions go before the snap so that a target or distance they set already counts in the
    // first placement. The value returned to eachExtension is not used here.
    eachExtension(*this, "rigStart", [this](CarCameraRigExtension& e) {
        e.rigStart(*this);
        return true;
    });
    snap();
}

void CarCameraRig::lateUpdate() {
    // Returning here skips the view key as well as the placement, so a key press in a frame that
    // an extension holds back does not change the view.
    if (!eachExtension(*this, "rigFrame",
                       [this](CarCameraRigExtension& e) { return e.rigFrame(*this); }))
        return;
    if (auto* input = engine().service<eng::Input>();
        input && !changeViewKey.empty() && input->keyDown(changeViewKey))
        changeView();
    place(time().deltaTime());
}

void CarCameraRig::place(float dt) {
    eng::Transform* t = target.get();
    if (!t)
        return;
    CameraView v = view();
    // shownView_ starts at -1, which matches no view, so the first placement with a target also
    // takes this branch.
    if (static_cast<int>(v) != shownView_) {
        // A view starts from scratch: the fixed post is planted anew, the chase swings in behind.
        shownView_ = static_cast<int>(v);
        fixedPlaced_ = false;
        snapNext_ = true;
        // Starts the orbit behind the car: facing +z, the yaw comes out at 180 degrees and the eye
        // lies towards -z. The pitch is kept from the last time the view was used.
        if (v == CameraView::Orbit)
            orbitYaw_ = glm::degrees(std::atan2(-t->forward().x, -t->forward().z));
    }
    const CarVehicle* car = t->gameObject().getComponent<CarVehicle>();
    switch (v) {
    case CameraView::Chase:
        placeChase(*t, dt);
        break;
    case CameraView::Hood:
    case CameraView::Wheel: {
        glm::vec3 offset = v == CameraView::Hood
                               ? (car ? car->hoodCameraOffset : glm::vec3(0, 1.3f, 0.6f))
                               : (car ? car->wheelCameraOffset : glm::vec3(1.05f, 0.45f, 0.9f));
        // The offset is in the target's own axes, so it is turned into world space first. The
        // camera takes the full rotation and therefore pitches and rolls with the car.
        setPose({t->position() + t->rotation() * offset, t->rotation()}, cockpitFieldOfView);
        break;
    }
    case CameraView::Fixed:
        placeFixed(*t);
        break;
    case CameraView::Cinematic: {
        // At 12 degrees per second a lap takes 30 seconds. A snap passes dt = 0 and leaves the
        // angle alone.
        cinematicAngle_ = std::fmod(cinematicAngle_ + kCinematicTurn * dt, 360.0f);
        float a = glm::radians(cinematicAngle_);
        glm::vec3 eye = t->position() +
                        glm::vec3(std::sin(a), 0.0f, std::cos(a)) * cinematicDistance +
                        glm::vec3(0.0f, 1.2f + 0.8f * std::sin(a * 0.7f), 0.0f);
        glm::vec3 look = t->position() + glm::vec3(0.0f, lookHeight, 0.0f);
        setPose({eye, lookRotation(eye, look)}, chaseFieldOfView);
        break;
    }
    case CameraView::Top: {
        glm::vec3 h = flatHeading(t->forward(), heading_);
        glm::vec3 down(0.0f, -1.0f, 0.0f);
        // The columns are right, up and view direction, so the heading points up the screen. For a
        // heading of +z, the cross product gives +x, which keeps right on the right. lookRotation
        // would use a fixed up here and the picture would not turn with the car.
        glm::vec3 right = glm::cross(h, down);
        setPose({t->position() + glm::vec3(0.0f, topHeight, 0.0f),
                 glm::quat_cast(glm::mat3(right, h, down))},
                chaseFieldOfView);
        break;
    }
    case CameraView::Orbit:
        placeOrbit(*t);
        break;
    }
    snapNext_ = false;
}

void CarCameraRig::placeChase(const eng::Transform& t, float dt) {
    glm::vec3 want = flatHeading(t.forward(), heading_);
    // The exponential makes the swing independent of the frame rate: two steps of 0.01 s leave the
    // same angle as one of 0.02 s. At followSpeed 4 and dt 0.02, about 7.7 percent of the
    // remaining angle is closed.
    heading_ = snapNext_ ? want : blendHeading(heading_, want, 1.0f - std::exp(-followSpeed * dt));
    CameraPose pose = chasePose(t.position(), heading_, chaseDistance, chaseHeight, lookHeight);
    glm::vec3 look = t.position() + glm::vec3(0.0f, lookHeight, 0.0f);
    // The line starts at the look point, so a camera that is pulled in slides along its own line
    // of sight and keeps its aim.
    pose.position = clearOfWalls(engine(), look, pose.position);
    pose.rotation = lookRotation(pose.position, look);
    setPose(pose, chaseFieldOfView);
}

void CarCameraRig::placeFixed(const eng::Transform& t) {
    glm::vec3 p = t.position();
    // The post stays put until the car is more than fixedRange away. With a range of 45 a new one
    // stands 27 m ahead, 6 m to the right and 2.5 m up, about 27.8 m off, so the car can approach
    // and pass it before the next is planted.
    if (!fixedPlaced_ || glm::distance(fixedPoint_, p) > fixedRange) {
        // A post a little ahead and to the side, which the car will drive past.
        glm::vec3 h = flatHeading(t.forward(), heading_);
        glm::vec3 side(h.z, 0.0f, -h.x);
        fixedPoint_ = p + h * (fixedRange * 0.6f) + side * 6.0f + glm::vec3(0.0f, 2.5f, 0.0f);
        fixedPlaced_ = true;
    }
    glm::vec3 look = p + glm::vec3(0.0f, lookHeight * 0.5f, 0.0f);
    setPose({fixedPoint_, lookRotation(fixedPoint_, look)}, chaseFieldOfView);
}

void CarCameraRig::placeOrbit(const eng::Transform& t) {
    // A finger or the mouse dragged anywhere but on a control turns the view round the car.
    auto* input = engine().service<eng::Input>();
    auto* ui = engine().service<eng::UiSystem>();
    if (input)
        for (const eng::Pointer& p : input->pointers()) {
            // A pointer that holds a control is left out, so steering with one finger does not
            // swing the view while another drags. The drags of the remaining pointers add up.
            if (ui && ui->pressedBy(p.id))
                continue;
            orbitYaw_ += p.delta.x * kOrbitDegreesPerPixel;
            // A drag of 100 pixels turns 30 degrees. The limits keep the eye above the look point
            // and short of the steepness, about 87 degrees, at which lookRotation changes its up
            // vector.
            orbitPitch_ = std::clamp(orbitPitch_ - p.delta.y * kOrbitDegreesPerPixel, 5.0f, 80.0f);
        }
    float yaw = glm::radians(orbitYaw_), pitch = glm::radians(orbitPitch_);
    glm::vec3 dir(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                  std::cos(yaw) * std::cos(pitch));
    glm::vec3 look = t.position() + glm::vec3(0.0f, lookHeight, 0.0f);
    glm::vec3 eye = look + dir * orbitDistance;
    setPose({eye, lookRotation(eye, look)}, chaseFieldOfView);
}

void CarCameraRig::setPose(const CameraPose& pose, float fieldOfView) {
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
    applyFieldOfView(fieldOfView);
}

void CarCameraRig::applyFieldOfView(float degrees) {
    // Written on every placement, so a field of view set directly on the camera lasts only until
    // the next one; change the rig's fields instead.
    if (auto* cam = gameObject().getComponentInChildren<eng::Camera>())
        cam->fieldOfView = degrees;
}

} // namespace kits
