// The car kit's vehicles driven as a player drives them: keys through Input, the templates
// from assets. Bounds are per vehicle, with headroom over what the tuning gives.
#include "tests/kits/KitFixture.h"

#include "kits/car/CarVehicle.h"

#include <cmath>
#include <string>

namespace kits_test {
namespace {

struct DriveBounds {
    const char* vehicle;
    float maxTo50;     // s from standstill to 50 km/h, accelerator held
    float maxStopTime; // s from 50 km/h to standstill, brake held
    float maxStopDistance;
};

void PrintTo(const DriveBounds& b, std::ostream* os) {
    *os << b.vehicle;
}

class CarBounds : public KitFixture, public ::testing::WithParamInterface<DriveBounds> {};

// Steps until done() holds or limit steps have passed; the number of steps taken.
template <class F> int stepUntil(KitWorld& w, F done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
        w.steps(1);
        ++n;
    }
    return n;
}

TEST_P(CarBounds, ReachesFiftyAndStopsAgainWithinItsBounds) {
    const DriveBounds& b = GetParam();
    ground();
    eng::GameObject* car = spawn(b.vehicle, {0, 0.05f, 0});
    ASSERT_TRUE(car);
    auto* v = car->getComponent<kits::CarVehicle>();
    auto* rb = car->getComponent<eng::Rigidbody>();
    steps(50);
    ASSERT_EQ(v->wheelsOnGround(), v->wheels.count()) << "stands on all its wheels";

    key("up", true);
    int toFifty = stepUntil(
        *this, [&] { return v->speedKmh() >= 50.0f; }, 2000);
    EXPECT_LE(toFifty * 0.02f, b.maxTo50);
    EXPECT_GT(v->forwardSpeed(), 0.0f) << "the accelerator drives forwards";

    key("up", false);
    key("down", true);
    glm::vec3 from = car->transform().position();
    int toStop = stepUntil(
        *this, [&] { return horizontalSpeed(*rb) < 0.1f; }, 2000);
    key("down", false);
    EXPECT_LE(toStop * 0.02f, b.maxStopTime);
    EXPECT_LE(glm::distance(car->transform().position(), from), b.maxStopDistance);
    EXPECT_LT(std::fabs(car->transform().position().x), 0.5f) << "keeps a straight line";
    EXPECT_GT(car->transform().up().y, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, CarBounds,
                         ::testing::Values(DriveBounds{"Car1", 5.0f, 2.5f, 17.0f},
                                           DriveBounds{"Car2", 5.0f, 2.5f, 17.0f},
                                           DriveBounds{"Truck", 12.0f, 3.5f, 24.0f},
                                           DriveBounds{"OilTruck", 12.0f, 3.5f, 24.0f}),
                         [](const auto& info) { return std::string(info.param.vehicle); });

class CarDriving : public KitFixture {};

// Full accelerator with the wheel held over for a while: where the car ends up and facing.
struct Turn {
    glm::vec3 position;
    glm::vec3 forward;
};
Turn driveTurning(const char* vehicle, const char* steerKey) {
    KitWorld w;
    w.ground();
    eng::GameObject* car = w.spawn(vehicle, {0, 0.05f, 0});
    w.steps(25);
    w.key("up", true);
    w.steps(100);
    w.key(steerKey, true);
    w.steps(60);
    return {car->transform().position(), car->transform().forward()};
}

TEST_F(CarDriving, TurnsTheWayItIsSteered) {
    for (const char* vehicle : {"Car1", "Truck"}) {
        Turn right = driveTurning(vehicle, "right");
        Turn left = driveTurning(vehicle, "left");
        // Setting off along +z, +x is to the driver's right; both ways turn alike.
        EXPECT_GT(right.position.x, 0.5f) << vehicle;
        EXPECT_GT(right.forward.x, 0.1f) << vehicle;
        EXPECT_NEAR(left.position.x, -right.position.x, 0.05f) << vehicle;
        EXPECT_NEAR(left.forward.x, -right.forward.x, 0.01f) << vehicle;
    }
}

TEST_F(CarDriving, TrucksAreSlowerThanCars) {
    float speed[4] = {};
    const char* names[4] = {"Car1", "Car2", "Truck", "OilTruck"};
    for (int i = 0; i < 4; ++i) {
        KitWorld w;
        w.ground();
        eng::GameObject* go = w.spawn(names[i], {0, 0.05f, 0});
        w.steps(25);
        w.key("up", true);
        w.steps(400);
        speed[i] = go->getComponent<kits::CarVehicle>()->speedKmh();
    }
    for (int car = 0; car < 2; ++car)
        for (int truck = 2; truck < 4; ++truck)
            EXPECT_LT(speed[truck], speed[car] * 0.8f) << names[truck] << " vs " << names[car];
}

TEST_F(CarDriving, BrakeFromAStandstillReversesAtReversingSpeed) {
    ground();
    eng::GameObject* car = spawn("Car1", {0, 0.05f, 0});
    auto* v = car->getComponent<kits::CarVehicle>();
    steps(25);
    key("down", true);
    steps(250);
    EXPECT_LT(car->transform().position().z, -5.0f) << "backs away";
    EXPECT_LT(v->forwardSpeed(), 0.0f);
    EXPECT_LE(v->speedKmh(), v->reverseSpeedKmh + 0.5f);
}

TEST_F(CarDriving, HandbrakeAloneStopsTheCar) {
    ground();
    eng::GameObject* car = spawn("Car1", {0, 0.05f, 0});
    auto* v = car->getComponent<kits::CarVehicle>();
    auto* rb = car->getComponent<eng::Rigidbody>();
    steps(25);
    key("up", true);
    while (v->speedKmh() < 50.0f)
        steps(1);
    key("up", false);
    key("space", true);
    glm::vec3 from = car->transform().position();
    steps(200);
    EXPECT_LT(horizontalSpeed(*rb), 0.1f);
    EXPECT_LT(glm::distance(car->transform().position(), from), 30.0f);
}

TEST_F(CarDriving, AThinTriggerSlabUnderTheWheelsLeavesThemOnTheRoad) {
    ground();
    // A parking marker as some levels lay it: a trigger only centimetres tall, on the road.
    eng::GameObject* slab = engine.createObject("Marker");
    slab->transform().setPosition({0, 0.05f, 0});
    auto* box = slab->addComponent<eng::BoxCollider>();
    box->setSize({5, 0.05f, 8});
    box->setTrigger(true);
    eng::GameObject* car = spawn("Car1", {0, 0.05f, 0});
    auto* v = car->getComponent<kits::CarVehicle>();
    steps(50);
    EXPECT_EQ(v->wheelsOnGround(), 4);
    EXPECT_NEAR(car->transform().position().y, 0.0f, 0.02f)
        << "stands on the road, not on the slab";
}

TEST_F(CarDriving, WheelsComeBackWhenTheBodyIsSwitchedOffAndOnOrGoes) {
    ground();
    eng::GameObject* car = spawn("Car1", {0, 0.05f, 0});
    auto* v = car->getComponent<kits::CarVehicle>();
    auto* rb = car->getComponent<eng::Rigidbody>();
    steps(25);
    rb->setEnabled(false);
    steps(5);
    EXPECT_EQ(v->wheelsOnGround(), 0) << "no body, no wheels";
    rb->setEnabled(true);
    steps(25);
    EXPECT_EQ(v->wheelsOnGround(), 4);
    key("up", true);
    steps(50);
    EXPECT_GT(v->speedKmh(), 10.0f) << "drives on the new body";
    // The body goes first, the car a frame later: nothing may run on what is gone.
    engine.destroy(rb);
    steps(2);
    engine.destroy(car);
    steps(2);
}

// A parked vehicle on a 6 degree slope, facing up it or standing across it.
struct Parking {
    const char* vehicle;
    float yaw;
};
void PrintTo(const Parking& p, std::ostream* os) {
    *os << p.vehicle << " at " << p.yaw;
}

class ParkedOnSlope : public KitFixture, public ::testing::WithParamInterface<Parking> {};

TEST_P(ParkedOnSlope, CreepsLessThanTwoCentimetresInFourSeconds) {
    slope(6.0f);
    float z = 0.0f;
    float y = z * std::tan(glm::radians(6.0f)) + 0.05f;
    eng::GameObject* car = spawn(GetParam().vehicle, {0, y, z}, GetParam().yaw);
    // Settle on the springs, then measure the parked car.
    steps(100);
    auto* v = car->getComponent<kits::CarVehicle>();
    ASSERT_EQ(v->wheelsOnGround(), v->wheels.count());
    EXPECT_TRUE(v->parked());
    glm::vec3 start = car->transform().position();
    steps(200);
    EXPECT_LT(glm::distance(car->transform().position(), start), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, ParkedOnSlope,
                         ::testing::Values(Parking{"Car1", 0.0f}, Parking{"Car1", 90.0f},
                                           Parking{"Car1", 180.0f}, Parking{"Truck", 0.0f},
                                           Parking{"Truck", 90.0f}),
                         [](const auto& info) {
                             return std::string(info.param.vehicle) + "_" +
                                    std::to_string(int(info.param.yaw));
                         });

} // namespace
} // namespace kits_test
