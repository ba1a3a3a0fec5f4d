/*
 * Casts rays down through a small stack of ground, trigger slab and two-box car, and checks which
 * collider is reported first and with what point, normal and distance. The parameterized cases
 * send one ray through the whole stack and vary only the filter. The other tests cover a compound
 * body's children, a ray that ends too early, and changes made since the last step.
 */
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

// Ground at y = 0, a parking slab (trigger) just above it, a car above that: what does a
// wheel ray from high above hit?
class RaycastTest : public PhysicsFixture {
  protected:
    // Top faces, from below: ground 0, slab 0.5 + 0.1 = 0.6, car body 2 + 0.5 = 2.5, roof 3 + 0.25
    // = 3.25. The expected heights in the tests come from these sums.
    void SetUp() override {
        ground();
        slab = object("Bay", {0, 0.5f, 0});
        box(slab, {4, 0.2f, 8}, true);
        car = object("Car", {0, 2, 0});
        carBody = body(car, true);
        eng::GameObject* shell = object("Body", {0, 2, 0}, car);
        box(shell, {2, 1, 4});
        eng::GameObject* roofBox = object("Roof", {0, 3, 0}, car);
        roof = box(roofBox, {1, 0.5f, 1});
    }
    eng::GameObject* slab = nullptr;
    eng::GameObject* car = nullptr;
    eng::Rigidbody* carBody = nullptr;
    eng::BoxCollider* roof = nullptr;
};

struct RayCase {
    const char* name;
    bool ignoreCar;
    bool hitTriggers;
    float expectY;
    const char* expectObject;
};

class RaycastFilters : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastFilters, HitsTheFirstThingTheFilterAllows) {
    const RayCase& c = GetParam();
    eng::RaycastFilter filter;
    // The filter names a rigidbody, not a collider, so both child boxes of the car drop out
    // together.
    filter.ignore = c.ignoreCar ? carBody : nullptr;
    filter.hitTriggers = c.hitTriggers;
    eng::RaycastHit hit;
    // At x = 0.2, z = 0.1 the ray lies within the roof's half width of 0.5, so it crosses every
    // box in the scene.
    ASSERT_TRUE(world->raycast({0.2f, 10, 0.1f}, {0.2f, -10, 0.1f}, hit, filter));
    EXPECT_NEAR(hit.point.y, c.expectY, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // Distance is in metres from the start at y = 10, not a fraction of the ray: 6.75 for the
    // roof.
    EXPECT_NEAR(hit.distance, 10.0f - c.expectY, 1e-3f);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expectObject);
}

INSTANTIATE_TEST_SUITE_P(Filters, RaycastFilters,
                         ::testing::Values(RayCase{"CarFirst", false, false, 3.25f, "Roof"},
                                           RayCase{"IgnoringTheCarReachesTheGroundThroughTheSlab",
                                                   true, false, 0.0f, "Ground"},
                                           RayCase{"TriggersOnRequest", true, true, 0.6f, "Bay"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, ReportsTheCompoundChildAndItsBodyAndMissesEmptySpace) {
    eng::RaycastHit hit;
    ASSERT_TRUE(world->raycast({0.9f, 10, 0}, {0.9f, -10, 0}, hit)); // beside the roof
    EXPECT_EQ(hit.collider->gameObject().name(), "Body");
    EXPECT_EQ(hit.rigidbody.get(), carBody);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    // The ground reaches x = 100, so it does lie below; the ray misses because it ends at y = 5.
    EXPECT_FALSE(world->raycast({50, 10, 0}, {50, 5, 0}, hit));
}

TEST_F(RaycastTest, SeesCollidersAsTheyAreNowNotAtTheLastStep) {
    steps(1);
    // No step runs between this move and the ray, so the query itself has to take the new
    // Transform into account.
    car->transform().setPosition({30, 2, 0});
    eng::RaycastHit hit;
    ASSERT_TRUE(world->raycast({30, 10, 0}, {30, -10, 0}, hit));
    EXPECT_EQ(hit.collider.get(), roof);
    roof->gameObject().setActive(false);
    ASSERT_TRUE(world->raycast({30, 10, 0}, {30, -10, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Body");
}

} // namespace
