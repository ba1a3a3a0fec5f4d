// How the kit vehicles feel to a person at the keys: off the accelerator they coast to a stop
// in a few seconds and then stand, the brake brakes and backs up only when asked again, and
// the steering keys swing the wheel over smoothly with a lock that narrows with speed.
#include "tests/kits/KitFixture.h"

#include "kits/DrivingPrefs.h"
#include "kits/bike/BikeController.h"
#include "kits/car/CarDriverInput.h"
#include "kits/car/CarKitSettings.h"
#include "kits/car/CarVehicle.h"
#include "kits/car/ReverseGate.h"

#include <cmath>
#include <functional>
#include <string>

namespace kits_test {
namespace {

// Either kind of kit vehicle, seen through what the tests read of it.
struct Probe {
    eng::GameObject* object = nullptr;
    eng::Rigidbody* body = nullptr;
    std::function<float()> forwardSpeed;
    std::function<bool()> parked;

    float kmh() const { return std::fabs(forwardSpeed()) * 3.6f; }
    glm::vec3 position() const { return object->transform().position(); }
};

Probe probe(eng::GameObject* go) {
    Probe p;
    p.object = go;
    p.body = go->getComponent<eng::Rigidbody>();
    if (auto* car = go->getComponent<kits::CarVehicle>()) {
        p.forwardSpeed = [car] { return car->forwardSpeed(); };
        p.parked = [car] { return car->parked(); };
    } else if (auto* bike = go->getComponent<kits::BikeController>()) {
        p.forwardSpeed = [bike] { return bike->forwardSpeed(); };
        p.parked = [bike] { return bike->parked(); };
    }
    return p;
}

// Steps until done() holds or limit steps have passed; the seconds taken.
template <class F> float secondsUntil(KitWorld& w, F done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
        w.steps(1);
        ++n;
    }
    return static_cast<float>(n) * 0.02f;
}

// Accelerator held until the speed stops rising (less than 0.2 km/h gained in a second).
float driveToTopSpeed(KitWorld& w, const Probe& p) {
    w.key("up", true);
    float last = -1.0f;
    for (int s = 0; s < 90 && p.kmh() - last >= 0.2f; ++s) {
        last = p.kmh();
        w.steps(50);
    }
    w.key("up", false);
    return p.kmh();
}

struct Coast {
    const char* vehicle;
    float minSeconds; // not a wall: a released pedal is not a brake
    float maxSeconds;
};
void PrintTo(const Coast& c, std::ostream* os) {
    *os << c.vehicle;
}

class CoastDown : public KitFixture, public ::testing::WithParamInterface<Coast> {};

TEST_P(CoastDown, FromTopSpeedToAStandstillInAFewSecondsThenStands) {
    ground({20000, 1, 20000});
    Probe p = probe(spawn(GetParam().vehicle, {0, 0.05f, -9000}));
    ASSERT_TRUE(p.forwardSpeed);
    steps(50);
    const float top = driveToTopSpeed(*this, p);
    EXPECT_GT(top, 70.0f);

    float coast = secondsUntil(
        *this, [&] { return horizontalSpeed(*p.body) < 0.1f; }, 2000);
    EXPECT_GE(coast, GetParam().minSeconds) << "from " << top << " km/h";
    EXPECT_LE(coast, GetParam().maxSeconds) << "from " << top << " km/h";

    steps(25);
    EXPECT_TRUE(p.parked());
    glm::vec3 at = p.position();
    steps(150);
    EXPECT_LT(glm::distance(p.position(), at), 0.02f) << "creeps after stopping";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, CoastDown,
                         ::testing::Values(Coast{"Car1", 4.0f, 9.0f}, Coast{"Car2", 4.0f, 9.0f},
                                           Coast{"Truck", 4.0f, 10.0f},
                                           Coast{"OilTruck", 4.0f, 10.0f},
                                           Coast{"Bike1", 4.0f, 9.0f}, Coast{"Bike2", 4.0f, 9.0f}),
                         [](const auto& info) { return std::string(info.param.vehicle); });

class EveryKind : public KitFixture, public ::testing::WithParamInterface<const char*> {};

// Up a ramp as steep as the cargo hold's (8 degrees) at 25 km/h and off the accelerator: it
// stops on the ramp and stays.
TEST_P(EveryKind, ReleasedOnARampStopsAndHolds) {
    const float degrees = 8.0f, z = -60.0f;
    slope(degrees);
    Probe p = probe(spawn(GetParam(), {0, z * std::tan(glm::radians(degrees)) + 0.05f, z}));
    steps(50);
    key("up", true);
    secondsUntil(
        *this, [&] { return p.kmh() >= 25.0f; }, 1000);
    key("up", false);
    float stop = secondsUntil(
        *this, [&] { return horizontalSpeed(*p.body) < 0.1f; }, 1000);
    EXPECT_LT(stop, 4.0f);
    steps(25);
    glm::vec3 at = p.position();
    steps(200);
    EXPECT_LT(glm::distance(p.position(), at), 0.02f) << "creeps down the ramp";
}

// Braking from 30 km/h with the pedal held: it stops, holds a moment, then backs up; let go
// and pressed again at a standstill it backs up at once.
TEST_P(EveryKind, BrakeStopsFirstAndReversesOnlyWhenHeldOnOrPressedAgain) {
    ground();
    Probe p = probe(spawn(GetParam(), {0, 0.05f, 0}));
    steps(50);
    key("up", true);
    secondsUntil(
        *this, [&] { return p.kmh() >= 30.0f; }, 1000);
    key("up", false);
    key("down", true);
    float stop = secondsUntil(
        *this, [&] { return p.forwardSpeed() < 0.5f; }, 1000);
    EXPECT_LT(stop, 3.0f);
    float slowest = 0.0f;
    for (int i = 0; i < 12; ++i) { // 0.24 s: shorter than the hold that arms the reverse
        steps(1);
        slowest = std::min(slowest, p.forwardSpeed());
    }
    EXPECT_GT(slowest, -0.3f) << "the brake threw it backwards as it stopped";
    float reversing = secondsUntil(
        *this, [&] { return p.forwardSpeed() < -1.0f; }, 200);
    EXPECT_LT(reversing, 1.5f) << "held on, the brake backs up";

    key("down", false);
    secondsUntil(
        *this, [&] { return horizontalSpeed(*p.body) < 0.1f; }, 500);
    steps(10);
    key("down", true);
    EXPECT_LT(secondsUntil(
                  *this, [&] { return p.forwardSpeed() < -0.3f; }, 100),
              0.6f)
        << "a fresh press at a standstill backs up";
    key("down", false);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::Values("Car1", "Truck", "Bike1"),
                         [](const auto& info) { return std::string(info.param); });

// The gate on its own, at 50 steps a second: the cases the drives above do not reach.
TEST(ReverseGate, BrakesARollBackAndLetsTheAcceleratorDisarm) {
    const float dt = 0.02f;
    kits::ReverseGate gate;
    // Rolling back down a ramp, the brake pressed: it brakes, it does not push backwards.
    auto d = gate.step(0.0f, 1.0f, -2.0f, 0.5f, dt);
    EXPECT_GT(d.brake, 0.0f);
    EXPECT_EQ(d.reverseThrottle, 0.0f);
    // Held on once stopped: still braking until the hold is long enough.
    int held = 0;
    while (d.reverseThrottle == 0.0f && held < 100) {
        d = gate.step(0.0f, 1.0f, 0.0f, 0.5f, dt);
        ++held;
    }
    EXPECT_NEAR(held * dt, kits::ReverseGate::kHoldSeconds, 0.03f);
    // Armed, it keeps reversing as the vehicle picks up speed backwards.
    d = gate.step(0.0f, 1.0f, -3.0f, 0.5f, dt);
    EXPECT_GT(d.reverseThrottle, 0.0f);
    // A touch of the accelerator disarms: the brake held on afterwards brakes again.
    gate.step(1.0f, 1.0f, 0.0f, 0.5f, dt);
    d = gate.step(0.0f, 1.0f, 0.0f, 0.5f, dt);
    EXPECT_EQ(d.reverseThrottle, 0.0f);
    EXPECT_GT(d.brake, 0.0f);
}

// The steering keys: a tap is a small correction, a hold full lock in a third to half a
// second, and letting go brings the wheel back about as fast.
TEST_F(KitFixture, SteeringKeysRampInAndBack) {
    ground();
    eng::GameObject* go = spawn("Car1", {0, 0.05f, 0});
    auto* driver = go->getComponent<kits::CarDriverInput>();
    steps(25);
    key("right", true);
    steps(5);
    key("right", false);
    steps(1);
    EXPECT_GT(driver->lastSteer(), 0.05f);
    EXPECT_LT(driver->lastSteer(), 0.4f) << "a 0.1 s tap";
    steps(25);
    key("left", true);
    float full = secondsUntil(
        *this, [&] { return driver->lastSteer() <= -0.99f; }, 100);
    EXPECT_GE(full, 0.3f);
    EXPECT_LE(full, 0.5f);
    key("left", false);
    float back = secondsUntil(
        *this, [&] { return driver->lastSteer() >= -0.01f; }, 100);
    EXPECT_GE(back, 0.25f);
    EXPECT_LE(back, 0.5f);
}

// The player's steering sensitivity scales each scheme's steering, up to full lock: a short
// key tap and a slight tilt turn the wheels further when it is raised, less when lowered.
TEST_F(KitFixture, SteeringSensitivityScalesKeysAndTilt) {
    ground();
    eng::GameObject* go = spawn("Car1", {0, 0.05f, 0});
    auto* driver = go->getComponent<kits::CarDriverInput>();
    auto& prefs = kits::DrivingPrefs::of(engine);
    auto tap = [&](float sensitivity) {
        prefs.keyboardSteer = sensitivity;
        steps(40); // the wheel back at the centre
        key("right", true);
        steps(5);
        const float steer = driver->lastSteer();
        key("right", false);
        return steer;
    };
    const float normal = tap(1.0f);
    ASSERT_GT(normal, 0.05f);
    EXPECT_NEAR(tap(1.5f), normal * 1.5f, 0.02f);
    EXPECT_NEAR(tap(0.5f), normal * 0.5f, 0.02f);
    prefs.keyboardSteer = 1.0f;
    steps(40); // the keys let go of the steering

    auto& kit = kits::CarKitSettings::of(engine);
    kit.useAccelerometerAsSteer = true;
    const float base = 0.1f / kit.tiltFullLockG;
    for (float sensitivity : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(sensitivity);
        prefs.tiltSteer = sensitivity;
        input->injectTilt({0.1f, -0.9f, -0.4f});
        steps(2);
        EXPECT_NEAR(driver->lastSteer(), std::min(1.0f, base * sensitivity), 1e-4f);
    }
    prefs.tiltSteer = 10.0f;
    steps(2);
    EXPECT_EQ(driver->lastSteer(), 1.0f) << "never past full lock";
}

struct LockAt {
    const char* vehicle;
    float kmh;
};
void PrintTo(const LockAt& l, std::ostream* os) {
    *os << l.vehicle << " at " << l.kmh;
}

class LockWithSpeed : public KitFixture, public ::testing::WithParamInterface<LockAt> {};

// Full lock held for a second and a half at speed: a curve the tyres hold, at no more than
// the vehicle's sideways limit, never a slide.
TEST_P(LockWithSpeed, FullLockAtSpeedIsACurveNotASlide) {
    ground({20000, 1, 20000});
    eng::GameObject* go = spawn(GetParam().vehicle, {0, 0.05f, -9000});
    Probe p = probe(go);
    float limit = 0.0f;
    if (auto* car = go->getComponent<kits::CarVehicle>())
        limit = car->maxLateralAccel;
    else if (auto* bike = go->getComponent<kits::BikeController>())
        limit = bike->maxLateralAccel;
    steps(50);
    key("up", true);
    secondsUntil(
        *this, [&] { return p.kmh() >= GetParam().kmh; }, 3000);
    key("right", true);
    float worstAccel = 0.0f, worstSlip = 0.0f, turned = 0.0f;
    for (int i = 0; i < 75; ++i) {
        key("up", p.kmh() < GetParam().kmh);
        steps(1);
        glm::vec3 v = p.body->velocity();
        glm::vec3 f = go->transform().forward();
        glm::vec2 flatV = glm::normalize(glm::vec2(v.x, v.z));
        glm::vec2 flatF = glm::normalize(glm::vec2(f.x, f.z));
        float yaw = std::fabs(p.body->angularVelocity().y);
        turned += yaw * 0.02f;
        worstAccel = std::max(worstAccel, yaw * horizontalSpeed(*p.body));
        worstSlip = std::max(
            worstSlip, glm::degrees(std::acos(std::clamp(glm::dot(flatV, flatF), -1.0f, 1.0f))));
    }
    key("right", false);
    key("up", false);
    EXPECT_LE(worstAccel, limit * 1.15f);
    EXPECT_GT(worstAccel, limit * 0.5f) << "still turns";
    EXPECT_LT(worstSlip, 3.0f) << "slides";
    EXPECT_GT(go->transform().up().y, 0.98f);
    EXPECT_GT(glm::degrees(turned), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, LockWithSpeed,
                         ::testing::Values(LockAt{"Car1", 60.0f}, LockAt{"Car1", 110.0f},
                                           LockAt{"Truck", 60.0f}, LockAt{"Bike1", 90.0f}),
                         [](const auto& info) {
                             return std::string(info.param.vehicle) + "_" +
                                    std::to_string(int(info.param.kmh));
                         });

TEST(SteerLock, FullAtParkingPaceNarrowingWithSpeed) {
    KitWorld w;
    auto* car = w.spawn("Car1", {0, 0.05f, 0})->getComponent<kits::CarVehicle>();
    EXPECT_FLOAT_EQ(car->steerLock(0.0f), car->maxSteerAngle);
    EXPECT_GT(car->steerLock(10.0f / 3.6f), car->maxSteerAngle - 3.0f) << "parking";
    float last = car->steerLock(0.0f);
    for (float kmh : {20.0f, 40.0f, 60.0f, 90.0f, 130.0f}) {
        float lock = car->steerLock(kmh / 3.6f);
        EXPECT_LT(lock, last) << kmh;
        EXPECT_NEAR(car->steerLock(-kmh / 3.6f), lock, 1e-4f) << "the same backing up";
        last = lock;
    }
}

} // namespace
} // namespace kits_test
