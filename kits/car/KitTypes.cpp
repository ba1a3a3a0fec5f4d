/*
 * Ties each kit component class to the text name it is looked up by, in one function that fills
 * the registry it is given.
 */
#include "kits/car/KitTypes.h"

#include "engine/core/Registry.h"
#include "kits/bike/BikeChaseCamera.h"
#include "kits/bike/BikeController.h"
#include "kits/bike/BikeControls.h"
#include "kits/bike/BikeDriverInput.h"
#include "kits/car/CarCameraRig.h"
#include "kits/car/CarControls.h"
#include "kits/car/CarDriverInput.h"
#include "kits/car/CarVehicle.h"
#include "kits/car/SteeringWheel.h"
#include "kits/car/VehicleSwitcher.h"
#include "kits/plane/FlightKeyboardInput.h"
#include "kits/plane/FlightModel.h"

namespace kits {

// The names are plain strings, separate from the class identifiers: renaming a class here does not
// change its string, while changing a string breaks files that still use the old one. A new kit
// component needs its own line and header.
void registerKitTypes(eng::Registry& registry) {
    registry.add<CarVehicle>("CarVehicle");
    registry.add<CarDriverInput>("CarDriverInput");
    registry.add<CarControls>("CarControls");
    registry.add<SteeringWheel>("SteeringWheel");
    registry.add<CarCameraRig>("CarCameraRig");
    registry.add<VehicleSwitcher>("VehicleSwitcher");
    registry.add<BikeController>("BikeController");
    registry.add<BikeDriverInput>("BikeDriverInput");
    registry.add<BikeControls>("BikeControls");
    registry.add<BikeChaseCamera>("BikeChaseCamera");
    registry.add<FlightModel>("FlightModel");
    registry.add<FlightKeyboardInput>("FlightKeyboardInput");
}

} // namespace kits
