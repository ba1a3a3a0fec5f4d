#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/BulletAccess.h"

namespace physics_test {
namespace {

using BodyCap = PhysicsFixture;

// Piled at one spot, every body pairs with every other; past the cap the rest get no body
// (their colliders none either), with one error, and the world goes on stepping. Here they
// stand apart, which keeps the test cheap; the cap counts bodies, not where they are.
TEST_F(BodyCap, RigidBodiesPastTheCapAreLeftOutWithOneError) {
    ground();
    std::vector<eng::Rigidbody*> bodies;
    for (int i = 0; i < 520; ++i) {
        eng::GameObject* go =
            object("Crate" + std::to_string(i), {(i % 25) * 3.0f, 1, (i / 25) * 3.0f});
        bodies.push_back(body(go, false));
        box(go, glm::vec3(1.0f));
    }
    steps(3);
    int withBody = 0;
    for (eng::Rigidbody* rb : bodies)
        withBody += eng::physics::bulletBody(*rb) != nullptr;
    EXPECT_EQ(withBody, 512);
    EXPECT_EQ(eng::physics::bulletBody(*bodies.front()) != nullptr, true) << "the first come first";
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(engine.log().contains("Crate512"));

    // A body that goes makes room for one that was left out.
    engine.destroy(&bodies.front()->gameObject());
    steps(2);
    EXPECT_NE(eng::physics::bulletBody(*bodies[512]), nullptr);
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 1u);
}

} // namespace
} // namespace physics_test
