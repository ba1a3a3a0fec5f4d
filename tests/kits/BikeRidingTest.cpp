// The motorbike kit ridden from the keyboard: it must stay on its wheels standing still, at
// speed and in a turn, lean its model into the turn, and stop upright.
#include "tests/kits/KitFixture.h"

#include "kits/bike/BikeBalance.h"
#include "kits/bike/BikeController.h"

#include <cmath>
#include <string>

namespace kits_test {
namespace {

class BikeRiding : public KitFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // The worst roll of the physics body, in degrees, over n steps.
    float worstRoll(eng::GameObject* bike, int n) {
        float worst = 0.0f;
        for (int i = 0; i < n; ++i) {
            steps(1);
            const eng::Transform& t = bike->transform();
            worst = std::max(worst,
                             std::fabs(glm::degrees(kits::bike::rollAngle(t.forward(), t.up()))));
        }
        return worst;
    }
    // Holds the bike near the speed with the accelerator, as a rider does.
    void holdSpeed(kits::BikeController* b, float kmh) { key("up", b->speedKmh() < kmh); }
};

TEST_P(BikeRiding, StaysUprightStandingRidingAndTurning) {
    ground();
    eng::GameObject* go = spawn(GetParam(), {0, 0.05f, 0});
    ASSERT_TRUE(go);
    auto* bike = go->getComponent<kits::BikeController>();
    auto* rb = go->getComponent<eng::Rigidbody>();

    EXPECT_LT(worstRoll(go, 200), 0.5f) << "standing";
    EXPECT_EQ(bike->wheelsOnGround(), 2);
    EXPECT_LT(horizontalSpeed(*rb), 0.01f);

    key("up", true);
    int n = 0;
    while (bike->speedKmh() < 50.0f && n++ < 500)
        steps(1);
    EXPECT_LT(n * 0.02f, 4.0f) << "0 to 50 km/h";
    float straight = 0.0f;
    for (int i = 0; i < 100; ++i) {
        holdSpeed(bike, 50.0f);
        straight = std::max(straight, worstRoll(go, 1));
    }
    EXPECT_LT(straight, 1.0f) << "at speed";

    key("right", true);
    float turning = 0.0f, lean = 0.0f;
    for (int i = 0; i < 200; ++i) {
        holdSpeed(bike, 50.0f);
        turning = std::max(turning, worstRoll(go, 1));
        lean = std::max(lean, glm::degrees(bike->leanAngle()));
    }
    EXPECT_LT(turning, 2.0f) << "turning";
    EXPECT_GT(lean, 15.0f) << "the model leans into a right turn";
    EXPECT_LE(lean, bike->maxLeanAngle + 0.01f);
    EXPECT_EQ(bike->wheelsOnGround(), 2);

    key("right", false);
    key("up", false);
    key("down", true);
    n = 0;
    while (horizontalSpeed(*rb) > 0.1f && n++ < 500)
        steps(1);
    key("down", false);
    EXPECT_LT(n * 0.02f, 3.0f) << "stops";
    EXPECT_LT(worstRoll(go, 200), 0.5f) << "standing again";
    EXPECT_LT(horizontalSpeed(*rb), 0.05f);
    EXPECT_GT(go->transform().up().y, 0.995f);
}

INSTANTIATE_TEST_SUITE_P(Bikes, BikeRiding, ::testing::Values("Bike1", "Bike2"),
                         [](const auto& info) { return std::string(info.param); });

TEST(BikeBalance, RollAndLeanSignsAgree) {
    // Rolled right: the top of the bike has gone towards +x.
    glm::quat rolledRight = glm::angleAxis(glm::radians(-10.0f), glm::vec3(0, 0, 1));
    glm::vec3 f = rolledRight * glm::vec3(0, 0, 1), u = rolledRight * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::degrees(kits::bike::rollAngle(f, u)), 10.0f, 1e-3f);
    // The correction turns it back: positively about forward.
    glm::vec3 w = kits::bike::uprightAngularVelocity(glm::vec3(0.0f, 0.5f, 0.0f), f, u, 10.0f);
    EXPECT_GT(glm::dot(w, f), 0.0f);
    EXPECT_NEAR(w.y, 0.5f, 0.05f) << "the turn itself is kept";
    // A right turn (positive yaw rate) leans right, capped.
    EXPECT_GT(kits::bike::balancedLean(14.0f, 0.5f, 0.7f), 0.5f);
    EXPECT_FLOAT_EQ(kits::bike::balancedLean(40.0f, 2.0f, 0.7f), 0.7f);
    EXPECT_FLOAT_EQ(kits::bike::balancedLean(-40.0f, 2.0f, 0.7f), -0.7f);
}

} // namespace
} // namespace kits_test
