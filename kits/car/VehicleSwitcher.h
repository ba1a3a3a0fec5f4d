// VehicleSwitcher: hands the keyboard from one kit vehicle to another, for the kit's own test
// scene where a car, a truck, a motorbike and a plane stand side by side. Keys 1 to 9 pick a
// vehicle from "vehicles", tab the next one. The chosen one is driven (its driver input on,
// every other vehicle's off) and tagged "Player"; the cameras and on-screen controls of its
// kind come on: the bike camera and controls for a motorbike, the car rig otherwise (with the
// car controls for cars and trucks, none for a plane, which the rig follows from afar).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "kits/bike/BikeChaseCamera.h"
#include "kits/car/CarCameraRig.h"

namespace kits {

class VehicleSwitcher : public eng::Component {
  public:
    static void describe(eng::Describe<VehicleSwitcher>& d);

    eng::List<eng::Ref<eng::GameObject>> vehicles;
    eng::Ref<CarCameraRig> carRig;
    eng::Ref<BikeChaseCamera> bikeCamera;
    eng::Ref<eng::GameObject> carControls;
    eng::Ref<eng::GameObject> bikeControls;
    // Stick and throttle keys for the plane, on an object of their own.
    eng::Ref<eng::Component> planeInput;
    float planeChaseDistance = 45.0f;
    float planeChaseHeight = 12.0f;
    int current = 0;

    void select(int index);
    void next() { select(current + 1); }

    void start() override;
    void update() override;

  private:
    float carDistance_ = -1.0f;
    float carHeight_ = -1.0f;
};

} // namespace kits
