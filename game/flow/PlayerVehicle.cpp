/*
 * Finds the vehicle being driven among the objects tagged "Player" and answers questions about it
 * whatever its type. find() fills a kind and the matching Refs; the queries go through kind() or
 * alive(), which check those Refs afresh, so a stale vehicle gives false or zero. A holder has to
 * call find() again to pick up a replacement.
 */
#include "game/flow/PlayerVehicle.h"

#include "engine/core/Engine.h"
#include "game/vehicles/AeroplaneUserControl4Axis.h"
#include "kits/bike/BikeController.h"
#include "kits/car/CarVehicle.h"
#include "kits/plane/FlightModel.h"

namespace game {

namespace {

constexpr float kPedal = 0.05f;

bool live(const eng::GameObject* o) {
    return o && o->activeInHierarchy() && !o->destroyed();
}

} // namespace

// The first live car or bike ends the search. A plane is only remembered, and is returned when the
// whole list holds neither; with no match the result has Kind::None.
PlayerVehicle PlayerVehicle::find(eng::Engine& engine) {
    PlayerVehicle v;
    PlayerVehicle plane;
    for (eng::GameObject* o : engine.findAllWithTag("Player")) {
        if (!live(o))
            continue;
        if (auto* car = o->getComponent<kits::CarVehicle>()) {
            v.kind_ = Kind::Car;
            v.driver_ = car;
            v.body_ = car->rigidbody();
        } else if (auto* bike = o->getComponent<kits::BikeController>()) {
            v.kind_ = Kind::Bike;
            v.driver_ = bike;
            v.body_ = bike->rigidbody();
        } else if (auto* model = o->getComponent<kits::FlightModel>();
                   model && plane.kind_ == Kind::None) {
            // A plane counts only while its player control is enabled. Skipping it here leaves the
            // slot free for a later plane.
            auto* control = o->getComponent<AeroplaneUserControl4Axis>();
            if (!control || !control->enabled())
                continue;
            plane.kind_ = Kind::Plane;
            plane.object_ = o;
            plane.driver_ = model;
            plane.control_ = control;
            plane.body_ = model->rigidbody();
            continue;
        } else {
            continue;
        }
        v.object_ = o;
        return v;
    }
    return plane;
}

// The control is required of a plane alone, since find() leaves it empty for cars and bikes.
bool PlayerVehicle::alive() const {
    return kind_ != Kind::None && live(object_.get()) && object_->tag() == "Player" &&
           driver_.get() && !driver_->destroyed() && body_.get() &&
           (kind_ != Kind::Plane || control_.get());
}

bool PlayerVehicle::pedalHeld() const {
    // kind() is None unless alive() holds, so the casts below meet a driver that is present and of
    // the type find() stored.
    switch (kind()) {
    case Kind::Car: {
        auto* car = static_cast<kits::CarVehicle*>(driver_.get());
        return car->throttleInput() > kPedal || car->brakeInput() > kPedal;
    }
    case Kind::Bike: {
        auto* bike = static_cast<kits::BikeController*>(driver_.get());
        return bike->throttleInput() > kPedal || bike->brakeInput() > kPedal;
    }
    case Kind::Plane:
        return static_cast<AeroplaneUserControl4Axis*>(control_.get())->m_Throttle > kPedal;
    case Kind::None:
        break;
    }
    return false;
}

int PlayerVehicle::wheelsOnGround() const {
    switch (kind()) {
    case Kind::Car:
        return static_cast<kits::CarVehicle*>(driver_.get())->wheelsOnGround();
    case Kind::Bike:
        return static_cast<kits::BikeController*>(driver_.get())->wheelsOnGround();
    case Kind::Plane:
        return static_cast<kits::FlightModel*>(driver_.get())->onGround() ? 1 : 0;
    case Kind::None:
        break;
    }
    return 0;
}

float PlayerVehicle::planarSpeed() const {
    if (!alive())
        return 0.0f;
    // Height is left out, so a vehicle dropping straight down counts as still: a velocity of (3,
    // -9, 4) gives 5.
    const glm::vec3 v = body_->velocity();
    return glm::length(glm::vec2(v.x, v.z));
}

} // namespace game
