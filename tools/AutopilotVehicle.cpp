/*
 * Picks out the vehicle the player controls and answers questions about it from its live
 * components. find() settles the kind, object and driver, then has measure() read the axles,
 * weight class and body box once. Those measurements stay as they were at that moment, while
 * position, speed and steering lock are read afresh at each call. The typed accessors go through
 * kind(), which falls to None once the vehicle is gone, so speed and steering queries then drop to
 * their fallback values.
 */
#include "tools/AutopilotVehicle.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Settings.h"
#include "game/state/Keys.h"
#include "game/vehicles/AeroplaneUserControl4Axis.h"
#include "kits/bike/BikeController.h"
#include "kits/car/CarVehicle.h"
#include "kits/car/DriveMath.h"
#include "kits/plane/FlightModel.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

constexpr int kFlyingLevel = 5;
constexpr float kHeavyMass = 5000.0f; // kg: above this it drives like a lorry

// Accepts null, so the result of a Ref's get() can be passed straight in.
bool live(const eng::GameObject* o) {
    return o && o->activeInHierarchy() && !o->destroyed();
}

// The flying level is the only one where the plane is the player's.
bool flyingLevel(eng::Engine& engine) {
    // An engine without settings counts as not being on the flying level; the test comes first so
    // that settings() is not asked for there.
    return engine.hasSettings() && engine.settings().getInt(keys::Level_Number) == kFlyingLevel;
}

} // namespace

// Road vehicles come first and win on whatever level; planes are looked at only when no live
// tagged object carries a car or bike component. The first match ends the search, and with no
// match the result keeps Kind::None.
AutopilotVehicle AutopilotVehicle::find(eng::Engine& engine) {
    AutopilotVehicle v;
    for (eng::GameObject* o : engine.findAllWithTag("Player")) {
        if (!live(o))
            continue;
        if (auto* car = o->getComponent<kits::CarVehicle>()) {
            v.kind_ = Kind::Car;
            v.driver_ = car;
        } else if (auto* bike = o->getComponent<kits::BikeController>()) {
            v.kind_ = Kind::Bike;
            v.driver_ = bike;
        } else {
            // A tagged object with neither component is passed over, so it cannot hide a real
            // vehicle later in the list.
            continue;
        }
        v.object_ = o;
        // Must come after the fields above: measure() reaches the wheels through car() or bike(),
        // which give null until kind, object and driver are all set.
        v.measure();
        return v;
    }
    if (!flyingLevel(engine))
        return v;
    for (const auto& o : engine.scene().objects()) {
        if (!live(o.get()))
            continue;
        auto* control = o->getComponent<game::AeroplaneUserControl4Axis>();
        auto* model = o->getComponent<kits::FlightModel>();
        // A plane whose tilt control is switched off is not the one being flown, so the search
        // goes on past it.
        if (!control || !model || !control->enabled())
            continue;
        v.kind_ = Kind::Plane;
        v.object_ = o.get();
        v.driver_ = model;
        v.control_ = control;
        v.measure();
        return v;
    }
    return v;
}

// Tests kind_ and not kind(): kind() itself calls alive(), so using it here would recurse without
// end. A plane also needs its control, since planeControl() hands that out.
bool AutopilotVehicle::alive() const {
    return kind_ != Kind::None && live(object_.get()) && driver_.get() && !driver_->destroyed() &&
           (kind_ != Kind::Plane || control_.get());
}

// Two empty results compare equal, both being Kind::None with no object.
bool AutopilotVehicle::sameAs(const AutopilotVehicle& other) const {
    return kind() == other.kind() && object_.get() == other.object_.get();
}

// The static_cast here and in the accessors below rests on find() setting kind_ and driver_
// together; a new kind must keep that pairing.
kits::CarVehicle* AutopilotVehicle::car() const {
    return kind() == Kind::Car ? static_cast<kits::CarVehicle*>(driver_.get()) : nullptr;
}
kits::BikeController* AutopilotVehicle::bike() const {
    return kind() == Kind::Bike ? static_cast<kits::BikeController*>(driver_.get()) : nullptr;
}
kits::FlightModel* AutopilotVehicle::plane() const {
    return kind() == Kind::Plane ? static_cast<kits::FlightModel*>(driver_.get()) : nullptr;
}
game::AeroplaneUserControl4Axis* AutopilotVehicle::planeControl() const {
    return kind() == Kind::Plane ? static_cast<game::AeroplaneUserControl4Axis*>(control_.get())
                                 : nullptr;
}

glm::vec3 AutopilotVehicle::position() const {
    const eng::GameObject* o = object_.get();
    return o ? o->transform().position() : glm::vec3(0.0f);
}

glm::vec3 AutopilotVehicle::forward() const {
    const eng::GameObject* o = object_.get();
    if (!o)
        return {0.0f, 0.0f, 1.0f};
    glm::vec3 f = o->transform().forward();
    // Dropping the height leaves a vector shorter than one on a slope, hence the division. A
    // vehicle pointing straight up or down leaves almost nothing to divide by, so it gets +Z
    // instead.
    f.y = 0.0f;
    const float len = glm::length(f);
    return len > 1e-4f ? f / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

float AutopilotVehicle::speed() const {
    if (auto* c = car())
        return c->forwardSpeed();
    if (auto* b = bike())
        return b->forwardSpeed();
    // The plane's velocity is projected on the level heading, so climbing does not count: 40 m/s
    // ahead with 5 m/s upwards reads as 40.
    if (auto* p = plane())
        if (eng::Rigidbody* rb = p->rigidbody())
            return glm::dot(rb->velocity(), forward());
    return 0.0f;
}

// rearAxleZ_ is signed along the heading: at -1.3 the point lies 1.3 behind the object's origin,
// at the origin's height.
glm::vec3 AutopilotVehicle::rearAxle() const {
    return position() + forward() * rearAxleZ_;
}

void AutopilotVehicle::steerLock(float& atRest, float& atSpeed, float& fadeSpeed) const {
    atRest = 30.0f;
    atSpeed = 30.0f;
    fadeSpeed = 1.0f;
    if (auto* c = car()) {
        atRest = c->maxSteerAngle;
        atSpeed = c->highSpeedSteerAngle;
        // km/h to m/s: 90 becomes 25.
        fadeSpeed = c->steerFadeSpeedKmh / 3.6f;
    } else if (auto* b = bike()) {
        atRest = b->maxSteerAngle;
        atSpeed = b->highSpeedSteerAngle;
        fadeSpeed = b->steerFadeSpeedKmh / 3.6f;
    } else if (auto* p = plane()) {
        atRest = p->maxNoseWheelAngle;
        atSpeed = 3.0f; // the flight model's own nose wheel at speed
        fadeSpeed = p->noseWheelFadeSpeedKmh / 3.6f;
    }
}

float AutopilotVehicle::steerLimit() const {
    // The kits narrow the lock further at speed: ask them rather than guess.
    if (auto* c = car())
        return glm::radians(c->steerLock(speed()));
    if (auto* b = bike())
        return glm::radians(b->steerLock(speed()));
    // Reached by the plane, and by a vehicle that is gone, which gets the fallback lock from
    // steerLock().
    float atRest = 0.0f, atSpeed = 0.0f, fade = 0.0f;
    steerLock(atRest, atSpeed, fade);
    return glm::radians(kits::drive::steerLimit(atRest, atSpeed, speed(), fade));
}

void AutopilotVehicle::measure() {
    eng::GameObject* o = object_.get();
    if (!o)
        return;
    const eng::Transform& root = o->transform();
    // Undoes the rotation but not the scale, so the offsets stay in world lengths, as rearAxle()
    // needs when it adds them along a unit heading.
    const glm::quat toLocal = glm::inverse(root.rotation());
    auto localZ = [&](const eng::Transform* t) {
        return (toLocal * (t->position() - root.position())).z;
    };

    // Axles from the wheels: the front ones steer, the pursuit arc turns about the others.
    std::vector<float> front, rear;
    if (auto* c = car()) {
        // Front wheels are taken to be listed first: with frontWheelCount 2, wheels 0 and 1 are
        // front and the rest rear. A missing wheel is skipped without shifting the others' places.
        for (long long i = 0; i < static_cast<long long>(c->wheels.size()); ++i)
            if (eng::Transform* w = c->wheels[i].get())
                (i < c->frontWheelCount ? front : rear).push_back(localZ(w));
        if (eng::Rigidbody* rb = c->rigidbody())
            heavy_ = rb->mass > kHeavyMass;
    } else if (auto* b = bike()) {
        if (eng::Transform* w = b->frontWheel.get())
            front.push_back(localZ(w));
        if (eng::Transform* w = b->rearWheel.get())
            rear.push_back(localZ(w));
    } else if (auto* p = plane()) {
        // The first gear wheel counts as the steering one, the rest as the rear axle.
        for (long long i = 0; i < static_cast<long long>(p->gearWheels.size()); ++i)
            if (eng::Transform* w = p->gearWheels[i].get())
                (i == 0 ? front : rear).push_back(localZ(w));
    }
    auto mean = [](const std::vector<float>& v) {
        float sum = 0.0f;
        for (float x : v)
            sum += x;
        return v.empty() ? 0.0f : sum / static_cast<float>(v.size());
    };
    // Without a wheel on each axle the default axle and wheelbase stay. Fronts at 1.4 and rears at
    // -1.2 give a wheelbase of 2.6; the floor of 0.5 keeps it positive whatever the layout.
    if (!front.empty() && !rear.empty()) {
        rearAxleZ_ = mean(rear);
        wheelbase_ = std::max(0.5f, mean(front) - rearAxleZ_);
    }

    // The first solid collider tagged "body" settles the box; if there is none, the default size
    // stays.
    for (eng::BoxCollider* box : o->getComponentsInChildren<eng::BoxCollider>()) {
        if (box->isTrigger() || box->gameObject().tag() != "body")
            continue;
        const eng::Transform& t = box->gameObject().transform();
        bodyCentre_ = toLocal * (t.transformPoint(box->center()) - root.position());
        // abs() because a mirrored part has a negative scale: a width of 1.8 at scale -1 still
        // gives a half width of 0.9.
        bodyHalf_ = glm::abs(box->size() * t.lossyScale()) * 0.5f;
        break;
    }
}

} // namespace tools
