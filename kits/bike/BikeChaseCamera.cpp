/*
 * Places a camera each frame, either chasing behind its target or copying one of the bike's own
 * views. lateUpdate lets the extensions go first, then handles the view key, then calls place,
 * which does the positioning. setTarget swaps everything that belongs to a bike at once. snapNext_
 * carries a request across calls: the next chase placement takes the target's heading directly
 * instead of easing towards it.
 */
#include "kits/bike/BikeChaseCamera.h"
#include "kits/DrivingPrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "kits/bike/BikeChaseCameraExtension.h"
#include "kits/car/CameraClearance.h"
#include "kits/car/CameraViews.h"
#include "kits/car/KeysAndPad.h"

#include <algorithm>
#include <cmath>

namespace kits {

namespace {
// Runs f on each active extension and returns true unless one of them said false. f stands before
// goOn in the && so that a false from one extension does not keep the later ones from running.
template <class F> bool eachExtension(BikeChaseCamera& cam, const char* callback, F&& f) {
    bool goOn = true;
    for (BikeChaseCameraExtension* ext : cam.gameObject().getComponents<BikeChaseCameraExtension>())
        if (ext->isActiveAndEnabled())
            cam.engine().guarded(*ext, callback, [&] { goOn = f(*ext) && goOn; });
    return goOn;
}
} // namespace

void BikeChaseCamera::describe(eng::Describe<BikeChaseCamera>& d) {
    d.field("target", &BikeChaseCamera::target)
        .field("bikeController", &BikeChaseCamera::bikeController)
        .field("rigidbody", &BikeChaseCamera::rigidbody)
        .field("cameraSwitchViews", &BikeChaseCamera::cameraSwitchViews)
        .field("rider", &BikeChaseCamera::rider)
        .field("followDistance", &BikeChaseCamera::followDistance, eng::Range{0, 1000})
        .field("height", &BikeChaseCamera::height, eng::Range{-100, 1000})
        .field("lookHeight", &BikeChaseCamera::lookHeight)
        .field("lookAhead", &BikeChaseCamera::lookAhead, eng::Range{0, 1000})
        .field("followSpeed", &BikeChaseCamera::followSpeed, eng::Range{0, 100})
        .field("viewIndex", &BikeChaseCamera::viewIndex, eng::Range{0, 64})
        .field("changeViewKey", &BikeChaseCamera::changeViewKey)
        .op("changeView", &BikeChaseCamera::changeView);
}

void BikeChaseCamera::setTarget(eng::Transform* t) {
    target = t;
    BikeController* bike = t ? t->gameObject().getComponent<BikeController>() : nullptr;
    bikeController = bike;
    rigidbody = t ? t->gameObject().getComponent<eng::Rigidbody>() : nullptr;
    // Cleared first, so that a null target or one without a controller does not keep the last
    // bike's views.
    cameraSwitchViews.clear();
    if (bike)
        cameraSwitchViews = bike->cameraSwitchViews;
    rider = bike ? bike->rider : eng::Ref<eng::Transform>();
    snapNext_ = true;
}

// Index 0 is the chase and 1 to count are the bike's views: with two views it runs 0, 1, 2, 0.
// Without views it stays 0.
void BikeChaseCamera::changeView() {
    viewIndex = (viewIndex + 1) % (cameraSwitchViews.count() + 1);
    snap();
}

// With no target place returns early and the flag stays set, so the first placement after a target
// appears still snaps.
void BikeChaseCamera::snap() {
    snapNext_ = true;
    place(0.0f);
}

void BikeChaseCamera::onEnable() {
    eachExtension(*this, "cameraEnable", [this](BikeChaseCameraExtension& e) {
        e.cameraEnable(*this);
        return true;
    });
}

void BikeChaseCamera::start() {
    eachExtension(*this, "cameraStart", [this](BikeChaseCameraExtension& e) {
        e.cameraStart(*this);
        return true;
    });
    // A target set in the scene brings the rest along.
    if (target && !bikeController)
        setTarget(target.get());
    snap();
}

void BikeChaseCamera::lateUpdate() {
    // A false from any extension skips both the view key and the placement for this frame.
    if (!eachExtension(*this, "cameraFrame",
                       [this](BikeChaseCameraExtension& e) { return e.cameraFrame(*this); }))
        return;
    if (changeViewPressed(engine().service<eng::Input>(), changeViewKey))
        changeView();
    place(time().deltaTime());
}

void BikeChaseCamera::place(float dt) {
    eng::Transform* t = target.get();
    if (!t)
        return;
    // A new target may bring fewer views than the last, so the index is checked before it is used.
    if (viewIndex < 0 || viewIndex > cameraSwitchViews.count())
        viewIndex = 0;
    if (viewIndex > 0) {
        if (eng::Transform* v = cameraSwitchViews[viewIndex - 1].get()) {
            transform().setPosition(v->position());
            transform().setRotation(v->rotation());
            snapNext_ = false;
            return;
        }
        viewIndex = 0; // that view is gone: back to the chase
    }
    glm::vec3 want = flatHeading(t->forward(), heading_);
    // The exponential makes the easing independent of frame rate. With followSpeed 5 and dt 0.02
    // the weight is about 0.095, and two steps of 0.01 leave the same remainder. At dt 0 the
    // weight is 0, which is why snap needs the flag.
    heading_ = snapNext_ ? want : blendHeading(heading_, want, 1.0f - std::exp(-followSpeed * dt));
    snapNext_ = false;
    CameraPose pose =
        chasePose(t->position(), heading_,
                  followDistance * DrivingPrefs::of(engine()).cameraDistance, height, lookHeight);
    glm::vec3 look = t->position() + glm::vec3(0.0f, lookHeight, 0.0f);
    const glm::vec3 wanted = pose.position;
    // The wanted position is kept aside because the shortening below is measured against it.
    pose.position = clearOfWalls(engine(), look, wanted);
    // Pulled in by a wall, the view looks less far ahead, as the car rig's chase does.
    const float wantedReach = glm::distance(look, wanted);
    // The share of the wanted distance that is left, 1 when nothing is in the way. The guard
    // avoids dividing by a distance near zero.
    const float kept =
        wantedReach > 1e-3f
            ? std::clamp(glm::distance(look, pose.position) / wantedReach, 0.0f, 1.0f)
            : 1.0f;
    transform().setPosition(pose.position);
    // Squaring shortens the look-ahead faster than the distance: pulled in from 6 to 3, kept is
    // 0.5 and a quarter of lookAhead remains.
    transform().setRotation(
        lookRotation(pose.position, look + heading_ * (lookAhead * kept * kept)));
}

} // namespace kits
