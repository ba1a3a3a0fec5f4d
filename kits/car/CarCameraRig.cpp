/*
 * Poses the camera on a target vehicle in one of seven views. Each lateUpdate() asks the
 * extensions first, then handles the view key, then calls place(), which picks the pose for view()
 * and passes it to setPose() together with a field of view. The smoothed heading_ is shared by the
 * chase and high rear views and is the fallback direction for others. snapNext_ and fixedPlaced_
 * carry state between frames and are reset whenever the shown view changes.
 */
#include "kits/car/CarCameraRig.h"
#include "kits/DrivingPrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "kits/car/CameraClearance.h"
#include "kits/car/CarCameraRigExtension.h"
#include "kits/car/CarVehicle.h"
#include "kits/car/KeysAndPad.h"

#include <algorithm>
#include <cmath>

namespace kits {

namespace {
constexpr float kCinematicTurn = 12.0f; // degrees per second
constexpr float kOrbitDegreesPerPixel = 0.3f;

// Runs f on every enabled extension of the rig; false when one of them asked to skip.
template <class F> bool eachExtension(CarCameraRig& rig, const char* callback, F&& f) {
    // f runs before goOn is tested, so one extension asking to skip does not keep the later ones
    // from being called. If f throws, the assignment never happens and the answer so far stands.
    bool goOn = true;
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
        .field("lookAhead", &CarCameraRig::lookAhead, eng::Range{0, 1000})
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

// Indexed by CameraView, so the order here must match the enum.
std::array<bool, kCameraViewCount> CarCameraRig::offered() const {
    return {true,       useHoodView, useWheelView, useFixedView, useCinematicView,
            useTopView, useOrbitView};
}

bool CarCameraRig::offers(CameraView v) const {
    return offered()[static_cast<std::size_t>(v)];
}

// An out-of-range counter or a view that is switched off shows the chase without altering the
// counter: at 2 with useWheelView off the chase is shown, and changeView() goes on from 2.
CameraView CarCameraRig::view() const {
    if (viewSwitchCounter < 0 || viewSwitchCounter >= kCameraViewCount)
        return CameraView::Chase;
    auto v = static_cast<CameraView>(viewSwitchCounter);
    return offers(v) ? v : CameraView::Chase;
}

void CarCameraRig::changeView() {
    viewSwitchCounter = nextOfferedView(viewSwitchCounter, offered());
    snap();
}

// The heading jumps into line instead of blending. With no target place() returns early and leaves
// the flag set, so the jump happens on the first frame that has one.
void CarCameraRig::snap() {
    snapNext_ = true;
    place(0.0f);
}

// Extensions go first, so what they set up on the rig already counts for the first pose. Their
// callback returns true because there is nothing to skip here.
void CarCameraRig::start() {
    eachExtension(*this, "rigStart", [this](CarCameraRigExtension& e) {
        e.rigStart(*this);
        return true;
    });
    snap();
}

// A refusal by an extension skips the view key as well as the movement.
void CarCameraRig::lateUpdate() {
    if (!eachExtension(*this, "rigFrame",
                       [this](CarCameraRigExtension& e) { return e.rigFrame(*this); }))
        return;
    if (changeViewPressed(engine().service<eng::Input>(), changeViewKey))
        changeView();
    place(time().deltaTime());
}

void CarCameraRig::place(float dt) {
    eng::Transform* t = target.get();
    if (!t)
        return;
    CameraView v = view();
    // Compares the view actually shown, not the counter, so switching off the current view's flag
    // also starts the chase afresh.
    if (static_cast<int>(v) != shownView_) {
        // A view starts from scratch: the fixed post is planted anew, the chase swings in behind.
        shownView_ = static_cast<int>(v);
        fixedPlaced_ = false;
        snapNext_ = true;
        // Starts the orbit behind the vehicle: facing +z gives half a turn, which placeOrbit()
        // turns into a direction towards -z.
        if (v == CameraView::Orbit)
            orbitYaw_ = glm::degrees(std::atan2(-t->forward().x, -t->forward().z));
    }
    // The target need not be a car; without the component the hood and wheel views use the fixed
    // offsets below.
    const CarVehicle* car = t->gameObject().getComponent<CarVehicle>();
    switch (v) {
    case CameraView::Chase:
        placeChase(*t, dt);
        break;
    case CameraView::Hood:
        // Fixed rigidly to the vehicle, tilting with it, and with no wall check.
        setPose({t->position() +
                     t->rotation() * (car ? car->hoodCameraOffset : glm::vec3(0, 1.25f, 1.0f)),
                 t->rotation()},
                cockpitFieldOfView);
        break;
    case CameraView::Wheel:
        placeHighRear(*t, car ? car->wheelCameraOffset : glm::vec3(0.0f, 3.8f, -4.5f), dt);
        break;
    case CameraView::Fixed:
        placeFixed(*t);
        break;
    case CameraView::Cinematic: {
        // At 12 degrees per second a full round takes 30 seconds. The angle is kept when the view
        // changes, so the round resumes where it stopped.
        cinematicAngle_ = std::fmod(cinematicAngle_ + kCinematicTurn * dt, 360.0f);
        float a = glm::radians(cinematicAngle_);
        glm::vec3 eye = t->position() +
                        glm::vec3(std::sin(a), 0.0f, std::cos(a)) * cinematicDistance +
                        glm::vec3(0.0f, 1.2f + 0.8f * std::sin(a * 0.7f), 0.0f);
        glm::vec3 look = t->position() + glm::vec3(0.0f, lookHeight, 0.0f);
        eye = clear(*t, eye);
        setPose({eye, lookRotation(eye, look)}, chaseFieldOfView);
        break;
    }
    case CameraView::Top: {
        glm::vec3 h = flatHeading(t->forward(), heading_);
        glm::vec3 down(0.0f, -1.0f, 0.0f);
        // The columns are the camera's axes, with the heading as its up, so the vehicle always
        // drives towards the top of the picture. The order of the cross product matters: a heading
        // of +z gives +x, and the three form a true rotation; reversed, they would be a mirror
        // image that no quaternion can hold.
        glm::vec3 right = glm::cross(h, down);
        // Under a roof the view comes down below it rather than show the roof.
        setPose({clear(*t, t->position() + glm::vec3(0.0f, topHeight, 0.0f)),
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

// A vehicle pointing straight up or down keeps the last heading. Otherwise the blend is
// independent of frame rate: followSpeed 5 at 60 frames per second closes about 8% of the angle
// each frame.
void CarCameraRig::followHeading(const eng::Transform& t, float dt) {
    glm::vec3 want = flatHeading(t.forward(), heading_);
    heading_ = snapNext_ ? want : blendHeading(heading_, want, 1.0f - std::exp(-followSpeed * dt));
}

// Tests from the raised point that most views look at, not from the vehicle's origin, so it is
// that point which stays in sight.
glm::vec3 CarCameraRig::clear(const eng::Transform& t, const glm::vec3& eye) {
    return clearOfWalls(engine(), t.position() + glm::vec3(0.0f, lookHeight, 0.0f), eye);
}

void CarCameraRig::placeChase(const eng::Transform& t, float dt) {
    followHeading(t, dt);
    const glm::vec3 from = t.position() + glm::vec3(0.0f, lookHeight, 0.0f);
    const glm::vec3 wanted =
        chasePose(t.position(), heading_, chaseDistance * DrivingPrefs::of(engine()).cameraDistance,
                  chaseHeight, lookHeight)
            .position;
    const glm::vec3 eye = clear(t, wanted);
    // Pulled in by a wall or a roof, the view looks less far ahead: closer, the vehicle is
    // bigger on the screen, and looking as far would drop it out of the bottom.
    const float wantedReach = glm::distance(from, wanted);
    // Squared below, so the look-ahead shrinks faster than the distance: an eye pulled in from 6 m
    // to 3 m gives 0.5, and a lookAhead of 10 drops to 2.5. A reach of nearly zero counts as not
    // pulled in, which avoids the division.
    const float kept =
        wantedReach > 1e-3f ? std::clamp(glm::distance(from, eye) / wantedReach, 0.0f, 1.0f) : 1.0f;
    setPose({eye, lookRotation(eye, from + heading_ * (lookAhead * kept * kept))},
            chaseFieldOfView);
}

void CarCameraRig::placeHighRear(const eng::Transform& t, const glm::vec3& offset, float dt) {
    followHeading(t, dt);
    // The heading turned a quarter to the right: +z gives +x. The offset is laid along this flat
    // frame, so the vehicle's pitch and roll do not swing the camera.
    const glm::vec3 right(heading_.z, 0.0f, -heading_.x);
    const glm::vec3 wanted =
        t.position() + right * offset.x + glm::vec3(0.0f, offset.y, 0.0f) + heading_ * offset.z;
    const glm::vec3 eye = clear(t, wanted);
    // As far ahead of the vehicle as the camera stands behind it: the view looks down over
    // the roof at the road the vehicle is about to take.
    const glm::vec3 look =
        t.position() + glm::vec3(0.0f, lookHeight, 0.0f) + heading_ * std::max(-offset.z, 1.0f);
    setPose({eye, lookRotation(eye, look)}, chaseFieldOfView);
}

void CarCameraRig::placeFixed(const eng::Transform& t) {
    glm::vec3 p = t.position();
    // The post stays put until the vehicle is more than fixedRange away. With a range of 50 it is
    // planted 30 m ahead and 6 m aside, about 31 m off, so it is not replanted at once. Walls are
    // checked only when planting.
    if (!fixedPlaced_ || glm::distance(fixedPoint_, p) > fixedRange) {
        // A post a little ahead and to the side, which the car will drive past.
        glm::vec3 h = flatHeading(t.forward(), heading_);
        glm::vec3 side(h.z, 0.0f, -h.x);
        fixedPoint_ =
            clear(t, p + h * (fixedRange * 0.6f) + side * 6.0f + glm::vec3(0.0f, 2.5f, 0.0f));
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
            // A finger holding a control is left out, so steering does not turn the view; without
            // a UI system every pointer counts.
            if (ui && ui->pressedBy(p.id))
                continue;
            orbitYaw_ += p.delta.x * kOrbitDegreesPerPixel;
            // The limits keep the eye above the look point and short of straight overhead. A drag
            // of 100 pixels is 30 degrees.
            orbitPitch_ = std::clamp(orbitPitch_ - p.delta.y * kOrbitDegreesPerPixel, 5.0f, 80.0f);
        }
    float yaw = glm::radians(orbitYaw_), pitch = glm::radians(orbitPitch_);
    // A unit vector by construction, so the factor below is the distance itself.
    glm::vec3 dir(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                  std::cos(yaw) * std::cos(pitch));
    glm::vec3 look = t.position() + glm::vec3(0.0f, lookHeight, 0.0f);
    // Never closer than the chase: round a long vehicle a shorter reach sees only its side.
    glm::vec3 eye = clear(t, look + dir * std::max(orbitDistance, chaseDistance));
    setPose({eye, lookRotation(eye, look)}, chaseFieldOfView);
}

void CarCameraRig::setPose(const CameraPose& pose, float fieldOfView) {
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
    applyFieldOfView(fieldOfView);
}

// Runs with each pose, so a field of view set on the camera from elsewhere lasts only until the
// next one.
void CarCameraRig::applyFieldOfView(float degrees) {
    if (auto* cam = gameObject().getComponentInChildren<eng::Camera>())
        cam->fieldOfView = degrees;
}

} // namespace kits
