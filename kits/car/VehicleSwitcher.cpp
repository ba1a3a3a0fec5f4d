/*
 * Keeps one vehicle of a list driven and points the cameras and on-screen controls at it. Key
 * presses in update() and the scripted ops end in select(), which does all the switching and
 * stores the wrapped index in current. start() must read the car rig's own distances before its
 * first select(), because selecting a plane overwrites them on the rig.
 */
#include "kits/car/VehicleSwitcher.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "kits/bike/BikeController.h"
#include "kits/bike/BikeDriverInput.h"
#include "kits/car/CarDriverInput.h"
#include "kits/plane/FlightModel.h"

#include <string>

namespace kits {

void VehicleSwitcher::describe(eng::Describe<VehicleSwitcher>& d) {
    d.field("vehicles", &VehicleSwitcher::vehicles)
        .field("carRig", &VehicleSwitcher::carRig)
        .field("bikeCamera", &VehicleSwitcher::bikeCamera)
        .field("carControls", &VehicleSwitcher::carControls)
        .field("bikeControls", &VehicleSwitcher::bikeControls)
        .field("planeInput", &VehicleSwitcher::planeInput)
        .field("planeChaseDistance", &VehicleSwitcher::planeChaseDistance, eng::Range{1, 1000})
        .field("planeChaseHeight", &VehicleSwitcher::planeChaseHeight, eng::Range{-100, 1000})
        .field("current", &VehicleSwitcher::current, eng::Range{0, 64})
        .op("next", &VehicleSwitcher::next)
        .op("select", &VehicleSwitcher::select);
}

void VehicleSwitcher::start() {
    if (CarCameraRig* rig = carRig.get()) {
        carDistance_ = rig->chaseDistance;
        carHeight_ = rig->chaseHeight;
    }
    select(current);
}

void VehicleSwitcher::update() {
    auto* input = engine().service<eng::Input>();
    if (!input)
        return;
    if (input->keyDown("tab"))
        next();
    // These come after tab, so with tab and 2 pressed in the same frame the second vehicle wins.
    for (int i = 0; i < vehicles.count() && i < 9; ++i)
        if (input->keyDown(std::to_string(i + 1)))
            select(i);
}

void VehicleSwitcher::select(int index) {
    const int n = vehicles.count();
    if (n == 0)
        return;
    // The second modulo handles negative indices: with 4 vehicles, -1 becomes 3 and 4 becomes 0.
    current = ((index % n) + n) % n;
    eng::GameObject* chosen = vehicles[current].get();
    for (int i = 0; i < n; ++i) {
        eng::GameObject* v = vehicles[i].get();
        if (!v)
            continue;
        // Comparing objects rather than indices keeps a vehicle on when it is listed twice.
        const bool on = v == chosen;
        v->setTag(on ? "Player" : "Untagged");
        if (auto* in = v->getComponent<CarDriverInput>())
            in->setEnabled(on);
        if (auto* in = v->getComponent<BikeDriverInput>())
            in->setEnabled(on);
    }
    // An empty slot still switches every listed vehicle off, but leaves cameras and controls as
    // they were.
    if (!chosen)
        return;
    const bool bike = chosen->getComponent<BikeController>() != nullptr;
    const bool plane = chosen->getComponent<FlightModel>() != nullptr;
    if (eng::Component* p = planeInput.get())
        p->setEnabled(plane);
    if (eng::GameObject* c = carControls.get())
        c->setActive(!bike && !plane);
    if (eng::GameObject* c = bikeControls.get())
        c->setActive(bike);
    if (BikeChaseCamera* cam = bikeCamera.get()) {
        cam->gameObject().setActive(bike);
        if (bike)
            cam->setTarget(&chosen->transform());
    }
    if (CarCameraRig* rig = carRig.get()) {
        rig->gameObject().setActive(!bike);
        if (!bike) {
            rig->target = &chosen->transform();
            // carDistance_ stays at -1 if there was no rig at start(); its distances are then left
            // alone.
            if (carDistance_ > 0.0f) {
                rig->chaseDistance = plane ? planeChaseDistance : carDistance_;
                rig->chaseHeight = plane ? planeChaseHeight : carHeight_;
            }
            rig->snap();
        }
    }
}

} // namespace kits
