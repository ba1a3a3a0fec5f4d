// The cargo plane flown as a phone pilot flies it: the five inputs every physics step. Take-off
// on a 1500 m runway, level flight and banked turns at neutral input, and a landing.
#include "tests/kits/KitFixture.h"

#include "kits/plane/Aerodynamics.h"
#include "kits/plane/FlightModel.h"

#include <cmath>
#include <limits>

namespace kits_test {
namespace {

constexpr float kRunway = 1500.0f;

class Flight : public KitFixture {
  protected:
    void SetUp() override { ground({30000, 1, 30000}); }

    // The plane at the runway's start (z = 0), or in the air at height, flying level at speed.
    kits::FlightModel* plane(float height = 0.0f, float speed = 0.0f) {
        go = spawn("CargoPlane", {0, height + 0.05f, 0});
        if (!go)
            return nullptr;
        auto* f = go->getComponent<kits::FlightModel>();
        go->getComponent<eng::Rigidbody>()->setVelocity({0, 0, speed});
        return f;
    }
    // Flies n steps with the same inputs.
    void fly(kits::FlightModel* f, int n, float roll, float pitch, float throttle) {
        for (int i = 0; i < n; ++i) {
            f->Move(roll, pitch, 0.0f, throttle, false);
            steps(1);
        }
    }
    float bank() const {
        return glm::degrees(
            kits::aero::attitudeOf(go->transform().rotation(), glm::vec3(0, 0, 1)).bank);
    }

    eng::GameObject* go = nullptr;
};

TEST_F(Flight, FullThrottleLiftsOffWithinTheRunway) {
    auto* f = plane();
    ASSERT_TRUE(f);
    fly(f, 100, 0, 0, 0);
    ASSERT_TRUE(f->onGround());
    EXPECT_LT(horizontalSpeed(*f->rigidbody()), 0.05f) << "stands on its brakes";

    float liftoff = std::numeric_limits<float>::max();
    for (int i = 0; i < 4000 && go->transform().position().y < 30.0f; ++i) {
        // Full throttle, and back on the stick once there is air enough under the wings.
        fly(f, 1, 0, f->airspeed() > 40.0f ? -0.6f : 0.0f, 1.0f);
        if (f->airborne() && liftoff == std::numeric_limits<float>::max())
            liftoff = go->transform().position().z;
    }
    EXPECT_LT(liftoff, kRunway);
    EXPECT_GE(go->transform().position().y, 30.0f) << "climbs away";
    EXPECT_LT(go->transform().position().z, kRunway + 600.0f);
    EXPECT_LT(std::fabs(go->transform().position().x), 5.0f) << "along the centre line";
}

TEST_F(Flight, NeutralInputHoldsLevelFlightWingsLevel) {
    auto* f = plane(300.0f, 65.0f);
    ASSERT_TRUE(f);
    fly(f, 250, 0, 0, 0.5f); // settle
    float start = go->transform().position().y;
    float lo = start, hi = start;
    for (int i = 0; i < 1500; ++i) {
        fly(f, 1, 0, 0, 0.5f);
        lo = std::min(lo, go->transform().position().y);
        hi = std::max(hi, go->transform().position().y);
    }
    EXPECT_GT(lo, start - 8.0f);
    EXPECT_LT(hi, start + 8.0f);
    EXPECT_LT(std::fabs(bank()), 1.0f);
    EXPECT_GT(f->airspeed(), 45.0f);
}

TEST_F(Flight, BankIsCappedTurnsAreCoordinatedAndWingsComeBackLevel) {
    auto* f = plane(300.0f, 65.0f);
    ASSERT_TRUE(f);
    fly(f, 250, 0, 0, 0.6f);
    float start = go->transform().position().y;
    fly(f, 500, 1.0f, 0, 0.6f); // full right tilt for 10 s
    EXPECT_NEAR(bank(), f->maxBankAngle, 3.0f);
    EXPECT_GT(go->transform().forward().x, 0.5f) << "turned right";
    EXPECT_GT(go->transform().position().y, start - 25.0f) << "holds its height in the turn";
    fly(f, 600, 0, 0, 0.6f);
    EXPECT_LT(std::fabs(bank()), 3.0f) << "levels by itself";
}

TEST_F(Flight, GentleApproachTouchesDownAsALandingAndStops) {
    auto* f = plane(120.0f, 60.0f);
    ASSERT_TRUE(f);
    int heard = 0;
    kits::Touchdown told;
    f->addTouchdownListener(*f, [&](const kits::Touchdown& t) {
        ++heard;
        told = t;
    });
    for (int i = 0; i < 8000 && !(f->touchdowns() > 0 && horizontalSpeed(*f->rigidbody()) < 0.5f);
         ++i) {
        float y = go->transform().position().y;
        // Down the slope with the nose a little forward, then let the stick go over the runway.
        if (f->onGround() || f->touchdowns() > 0)
            fly(f, 1, 0, 0, 0);
        else
            fly(f, 1, 0, y > 15.0f ? 0.35f : 0.1f, y > 15.0f ? 0.25f : 0.1f);
    }
    EXPECT_EQ(f->touchdowns(), 1) << "no bounce";
    EXPECT_EQ(f->landings(), 1);
    EXPECT_LT(f->lastTouchdown().descentRate, 3.0f);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(told.landing);
    EXPECT_LT(horizontalSpeed(*f->rigidbody()), 0.5f) << "brakes to a stop";
    EXPECT_GT(go->transform().up().y, 0.99f);
}

TEST_F(Flight, HardArrivalIsATouchdownButNoLanding) {
    auto* f = plane(40.0f, 55.0f);
    ASSERT_TRUE(f);
    // Stick fully forward, engines at idle, all the way down.
    for (int i = 0; i < 3000 && f->touchdowns() == 0; ++i)
        fly(f, 1, 0, 1.0f, 0.0f);
    EXPECT_EQ(f->touchdowns(), 1);
    EXPECT_EQ(f->landings(), 0);
    EXPECT_GE(f->lastTouchdown().descentRate, f->landingDescentRate);
}

TEST(Aerodynamics, LiftHoldsItsPlateauPastTheStallAndInputsAreShaped) {
    kits::aero::Wing w;
    float stall = kits::aero::stallAngle(w);
    EXPECT_NEAR(kits::aero::liftCoefficient(w, stall), w.maxCl, 1e-5f);
    EXPECT_FLOAT_EQ(kits::aero::liftCoefficient(w, stall + 0.3f), w.maxCl);
    EXPECT_LT(kits::aero::liftCoefficient(w, 0.0f), kits::aero::liftCoefficient(w, 0.1f));
    // Lift is square to the airflow and up for a wing flying level into it.
    auto forces = kits::aero::wingForces(w, {0, 0, 60}, glm::quat(1, 0, 0, 0), 0.0f);
    EXPECT_GT(forces.lift.y, 0.0f);
    EXPECT_LT(forces.drag.z, 0.0f);
    EXPECT_NEAR(forces.lift.z, 0.0f, 1e-3f);

    EXPECT_EQ(kits::aero::shapeInput(0.04f, 0.05f, 2.0f), 0.0f);
    EXPECT_NEAR(kits::aero::shapeInput(0.06f, 0.05f, 2.0f), 0.02f, 1e-6f)
        << "no jump at the dead zone's edge";
    EXPECT_EQ(kits::aero::shapeInput(-3.0f, 0.05f, 2.0f), -1.0f);
}

TEST_F(Flight, NonsenseInputsAreIgnored) {
    auto* f = plane(300.0f, 65.0f);
    ASSERT_TRUE(f);
    float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 100; ++i) {
        f->Move(nan, std::numeric_limits<float>::infinity(), nan, nan, false);
        steps(1);
    }
    glm::vec3 p = go->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(std::fabs(bank()), 1.0f);
}

} // namespace
} // namespace kits_test
