#include "game/flow/VehicleReset.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFiles.h"
#include "game/flow/PlayerVehicle.h"
#include "game/parking/Bike_Parking.h"
#include "game/parking/Parking_fristCar.h"
#include "game/world/TrafficGrace.h"
#include "kits/bike/BikeChaseCamera.h"
#include "kits/car/CarCameraRig.h"

#include <cmath>

namespace game {

namespace {

constexpr int kPlaces = 16;        // how far back the search goes, in places
constexpr float kCastAbove = 2.5f; // m: under the terminal's piers, above any road
constexpr float kCastBelow = 3.0f;
constexpr float kStandingOnRoad = 1.0f; // m above the road: something stands there
constexpr float kSteepestGround = 0.9f; // cosine: steeper ground is not followed
constexpr float kLift = 0.2f;           // m: set down just above the road, not into it
constexpr float kLevelNose = 0.5f;      // cosine: a nose pitched further says no heading

glm::vec3 flat(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}

bool live(const eng::GameObject* o) {
    return o && o->activeInHierarchy() && !o->destroyed();
}

// The rotation whose forward (+z) is `forward` and whose up is as near `up` as that allows.
glm::quat facing(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forward - up * glm::dot(forward, up));
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

} // namespace

void VehicleReset::describe(eng::Describe<VehicleReset>& d) {
    d.field("resetKey", &VehicleReset::resetKey)
        .field("roadGraph", &VehicleReset::roadGraph)
        .field("graceSeconds", &VehicleReset::graceSeconds)
        .field("trafficClearance", &VehicleReset::trafficClearance)
        .field("targetMargin", &VehicleReset::targetMargin)
        .field("firstBack", &VehicleReset::firstBack)
        .field("stepBack", &VehicleReset::stepBack)
        .op("Reset", &VehicleReset::Reset);
}

void VehicleReset::start() {
    loadGraph();
}

bool VehicleReset::loadGraph() {
    if (graphTried_)
        return graphOk_;
    graphTried_ = true;
    auto* files = engine().service<eng::SceneFiles>();
    std::string why = "no assets folder to read " + roadGraph + " from";
    graphOk_ = files && graph_.load(files->assetsDir() + "/" + roadGraph, why);
    if (!graphOk_) {
        log().warning("reset: " + why + "; a reset only sets the vehicle upright");
        return false;
    }
    graph_.adoptScene(engine());
    return true;
}

const PlayerVehicle& VehicleReset::vehicle() {
    if (!vehicle_.alive())
        vehicle_ = PlayerVehicle::find(engine());
    return vehicle_;
}

void VehicleReset::update() {
    const PlayerVehicle& vehicle = this->vehicle();
    if (!vehicle.alive())
        return;
    eng::GameObject* object = vehicle.object();
    const eng::Transform& t = object->transform();
    if (lastVehicle_.get() != object) {
        lastVehicle_ = object;
        planeStartKept_ = false;
    }
    // The plane is first seen where the level put it: that is where a reset takes it back.
    if (vehicle.kind() == PlayerVehicle::Kind::Plane && !planeStartKept_) {
        planeStartKept_ = true;
        planeStart_ = t.position();
        planeStartRotation_ = t.rotation();
    }
    const glm::vec3 f = flat(t.forward());
    if (glm::length(f) > kLevelNose)
        lastHeading_ = glm::normalize(f);

    auto* input = engine().service<eng::Input>();
    if (input && ((!resetKey.empty() && input->keyDown(resetKey)) || input->keyDown("pad back")))
        Reset();
}

glm::vec3 VehicleReset::heading(const PlayerVehicle& vehicle) const {
    const eng::Transform& t = vehicle.object()->transform();
    const glm::vec3 f = flat(t.forward());
    // On its side or its roof the nose still points along the road; standing on its nose or
    // its tail it does not, and the last heading it had stands.
    if (glm::length(f) > kLevelNose ||
        (lastVehicle_.get() != vehicle.object() && glm::length(f) > 1e-3f))
        return glm::normalize(f);
    return lastHeading_;
}

bool VehicleReset::nearTraffic(const glm::vec3& at) const {
    for (eng::GameObject* o : engine().findAllWithTag("Traffic")) {
        if (!live(o) || !o->getComponent<eng::Rigidbody>())
            continue;
        const glm::vec3 d = o->transform().position() - at;
        if (glm::length(glm::vec2(d.x, d.z)) < trafficClearance)
            return true;
    }
    return false;
}

bool VehicleReset::nearTarget(const glm::vec3& at) const {
    eng::GameObject* zone = nullptr;
    if (Parking_fristCar* car = Parking_fristCar::instance(engine()).get();
        car && !car->destroyed())
        zone = &car->gameObject();
    else if (Bike_Parking* bike = Bike_Parking::instance(engine()).get();
             bike && !bike->destroyed())
        zone = &bike->gameObject();
    if (!live(zone))
        return false;
    const eng::BoxCollider* box = zone->getComponent<eng::BoxCollider>();
    if (!box)
        return false;
    const eng::Transform& t = zone->transform();
    const glm::vec3 scale = t.lossyScale();
    const glm::vec3 half = glm::abs(box->size() * scale) * 0.5f + glm::vec3(targetMargin);
    const glm::vec3 centre = t.position() + t.rotation() * (box->center() * scale);
    const glm::vec3 local = glm::inverse(t.rotation()) * (at - centre);
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y &&
           std::fabs(local.z) <= half.z;
}

bool VehicleReset::clear(const PlayerVehicle& vehicle, const ResetPose& pose, Ground& ground) {
    ground = Ground{pose.position.y, glm::vec3(0.0f, 1.0f, 0.0f)};
    bool standing = false;
    if (auto* world = engine().service<eng::PhysicsWorld>()) {
        eng::RaycastHit hit;
        eng::RaycastFilter filter;
        filter.ignore = vehicle.body();
        const glm::vec3 from = pose.position + glm::vec3(0.0f, kCastAbove, 0.0f);
        const glm::vec3 to = pose.position - glm::vec3(0.0f, kCastBelow, 0.0f);
        if (world->raycast(from, to, hit, filter)) {
            // A body (a traffic vehicle, a parked one) or anything standing on the road.
            standing = hit.rigidbody.get() || hit.point.y > pose.position.y + kStandingOnRoad;
            if (!standing) {
                ground.height = hit.point.y;
                if (hit.normal.y > kSteepestGround)
                    ground.normal = glm::normalize(hit.normal);
            }
        }
    }
    return !standing && !nearTraffic(pose.position) && !nearTarget(pose.position);
}

void VehicleReset::Reset() {
    const PlayerVehicle vehicle = this->vehicle();
    if (!vehicle.alive()) {
        log().warning("reset: no vehicle to put back");
        return;
    }
    eng::Transform& t = vehicle.object()->transform();
    if (vehicle.kind() == PlayerVehicle::Kind::Plane) {
        if (planeStartKept_ && lastVehicle_.get() == vehicle.object())
            place(vehicle, planeStart_, planeStartRotation_);
        else
            place(vehicle, t.position(), facing(heading(vehicle), glm::vec3(0.0f, 1.0f, 0.0f)));
        return;
    }

    const glm::vec3 h = heading(vehicle);
    const glm::quat upright = facing(h, glm::vec3(0.0f, 1.0f, 0.0f));
    if (!loadGraph()) {
        place(vehicle, t.position() + glm::vec3(0.0f, 0.5f, 0.0f), upright);
        return;
    }
    // Behind the vehicle first; only when nothing there is clear, the places ahead of it
    // (facing back the way it came, as after turning round in a dead end). With traffic all
    // round, the nearest place that is at least not the parking volume: the grace covers it.
    for (const bool strict : {true, false})
        for (const glm::vec3& way : {h, -h})
            for (const ResetPose& pose :
                 ResetPoint::behind(graph_, t.position(), way, firstBack, stepBack, kPlaces)) {
                Ground ground;
                if (!clear(vehicle, pose, ground) && (strict || nearTarget(pose.position)))
                    continue;
                place(vehicle, glm::vec3(pose.position.x, ground.height + kLift, pose.position.z),
                      facing(pose.heading, ground.normal));
                return;
            }
    place(vehicle, t.position() + glm::vec3(0.0f, 0.5f, 0.0f), upright);
}

void VehicleReset::place(const PlayerVehicle& vehicle, const glm::vec3& at,
                         const glm::quat& rotation) {
    eng::GameObject& object = *vehicle.object();
    object.transform().setPosition(at);
    object.transform().setRotation(rotation);
    if (eng::Rigidbody* rb = vehicle.body()) {
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
        rb->wake();
    }
    TrafficGrace* grace = object.getComponent<TrafficGrace>();
    if (!grace)
        grace = object.addComponent<TrafficGrace>();
    grace->until = time().time() + graceSeconds;
    lastHeading_ = flat(rotation * glm::vec3(0.0f, 0.0f, 1.0f));
    if (glm::length(lastHeading_) > 1e-3f)
        lastHeading_ = glm::normalize(lastHeading_);
    snapCameras(vehicle);
    ++resets_;
}

void VehicleReset::snapCameras(const PlayerVehicle& vehicle) {
    const eng::Transform* target = &vehicle.object()->transform();
    for (const auto& o : engine().scene().objects()) {
        if (!live(o.get()))
            continue;
        if (auto* rig = o->getComponent<kits::CarCameraRig>(); rig && rig->target.get() == target)
            rig->snap();
        if (auto* chase = o->getComponent<kits::BikeChaseCamera>();
            chase && chase->target.get() == target)
            chase->snap();
    }
}

} // namespace game
