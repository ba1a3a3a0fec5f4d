// Every kit vehicle runs its wheels through the chassis' pre-step wiring; switched off it lets
// go of them, switched on again it stands on them anew.
#include "tests/kits/KitFixture.h"

#include "kits/bike/BikeController.h"
#include "kits/car/CarVehicle.h"
#include "kits/plane/FlightModel.h"

#include <functional>

namespace kits_test {
namespace {

// Puts a car, a bike and a plane through the same settle, disable, enable cycle and compares the
// wheels reported on the ground at each stage. A table of lambdas hides the differing kit types
// behind eng::Component, so one loop serves them.
class ChassisWiring : public KitFixture {};

TEST_F(ChassisWiring, AVehicleSwitchedOffAndOnLetsGoOfItsWheelsAndStandsOnThemAgain) {
    ground();
    struct Case {
        const char* vehicle;
        std::function<eng::Component*(eng::GameObject&)> kit;
        // The plane only answers yes or no, so its count is 1 or 0.
        std::function<int(eng::Component&)> wheelsDown;
    };
    const Case cases[] = {
        {"Car1", [](eng::GameObject& g) { return g.getComponent<kits::CarVehicle>(); },
         [](eng::Component& c) { return static_cast<kits::CarVehicle&>(c).wheelsOnGround(); }},
        {"Bike1", [](eng::GameObject& g) { return g.getComponent<kits::BikeController>(); },
         [](eng::Component& c) { return static_cast<kits::BikeController&>(c).wheelsOnGround(); }},
        {"CargoPlane", [](eng::GameObject& g) { return g.getComponent<kits::FlightModel>(); },
         [](eng::Component& c) { return static_cast<kits::FlightModel&>(c).onGround() ? 1 : 0; }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        eng::GameObject* vehicle = spawn(c.vehicle, {x, 0.05f, 0});
        // The loop removes no vehicle, so they are spaced out along x: 0, 60, 120.
        x += 60.0f;
        ASSERT_TRUE(vehicle);
        eng::Component* kit = c.kit(*vehicle);
        ASSERT_TRUE(kit);
        steps(50);
        const int standing = c.wheelsDown(*kit);
        // Without this, a vehicle that never touched down would pass both later checks with 0
        // equal to 0.
        EXPECT_GT(standing, 0);
        kit->setEnabled(false);
        steps(5);
        EXPECT_EQ(c.wheelsDown(*kit), 0) << "switched off, no wheels";
        kit->setEnabled(true);
        steps(50);
        EXPECT_EQ(c.wheelsDown(*kit), standing) << "back on its wheels";
    }
}

} // namespace
} // namespace kits_test
