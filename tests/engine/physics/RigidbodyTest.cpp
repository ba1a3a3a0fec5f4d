/*
 * Covers what a Rigidbody does over time: falling and resting, compounds of child colliders,
 * teleports, switching to kinematic, forces and pre-step hooks. Most tests build objects with the
 * fixture, run a known number of 0.02 s steps and compare with values worked out by hand. The
 * determinism tests use engines of their own and put the same forced scene, runScene, through two
 * of them, or twice through one, and compare the results bit by bit.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include <cstring>
#include <glm/gtc/quaternion.hpp>

using namespace physics_test;

namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, ADynamicBodyFallsOntoTheGroundAndRestsThere) {
    ground();
    eng::GameObject* crate = object("Crate", {0, 5, 0});
    auto* rb = body(crate, false);
    box(crate, glm::vec3(1.0f));
    steps(10);
    EXPECT_LT(crate->transform().position().y, 4.9f); // falling, and the Transform shows it
    EXPECT_LT(rb->velocity().y, -1.0f);
    // 300 steps in all, or 6 s, leave time to land and settle.
    steps(290);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate->transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    // w is the cosine of half the angle, so this allows a tilt of about 1.6 degrees. The absolute
    // value is taken because q and -q are the same rotation.
    EXPECT_GT(std::abs(crate->transform().rotation().w), 0.9999f);
}

TEST_F(RigidbodyTest, ACompoundOfChildCollidersRestsOnItsLowestPart) {
    // A car-like body: a chassis box on the root's child and a lower box on another child;
    // a low centre of mass keeps it upright.
    ground();
    eng::GameObject* car = object("Car", {0, 3, 0});
    auto* rb = body(car, false);
    rb->mass = 1200;
    rb->centerOfMass = {0, -0.3f, 0};
    // World positions: the chassis centre is 0.5 above the root and its bottom level with it. If
    // the skid were ignored, the car would come to rest at 0 instead of 0.5.
    eng::GameObject* chassis = object("Chassis", {0, 3.5f, 0}, car);
    box(chassis, {2, 1, 4});
    eng::GameObject* skid = object("Skid", {0, 2.75f, 0}, car);
    box(skid, {1, 0.5f, 3});
    steps(200);
    // The skid's bottom is 0.5 m below the root.
    EXPECT_NEAR(car->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(chassis->transform().position().y, 1.0f, 0.03f);
    // The chassis has no Rigidbody of its own, so its collider belongs to the one on its parent.
    EXPECT_EQ(chassis->getComponent<eng::BoxCollider>()->attachedRigidbody(), rb);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndTurningKinematicStopsTheFall) {
    eng::GameObject* crate = object("Crate", {0, 100, 0});
    auto* rb = body(crate, false);
    box(crate, glm::vec3(1.0f));
    steps(5);
    // Moved between steps, the Transform overrules the body's own position, but its velocity is
    // kept.
    crate->transform().setPosition({10, 50, 0});
    steps(1);
    EXPECT_NEAR(crate->transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(crate->transform().position().y, 50.0f, 0.1f);
    // With gravity near 9.8 m/s², a single step from rest gives only about 0.2 m/s, so passing 0.5
    // shows that the speed from before the move survived.
    EXPECT_LT(rb->velocity().y, -0.5f); // the fall goes on from the new place
    rb->isKinematic = true;
    // The flag is a plain field; this step lets the world act on it before the height is read.
    steps(1);
    float y = crate->transform().position().y;
    steps(20);
    // Exact equality on purpose: a kinematic body must not drift at all.
    EXPECT_EQ(crate->transform().position().y, y);
}

TEST_F(RigidbodyTest, ForcesTorquesAndHooksActInTheNextStep) {
    eng::GameObject* crate = object("Crate", {0, 0, 0});
    auto* rb = body(crate, false, /*gravity=*/false);
    rb->mass = 2.0f;
    box(crate, glm::vec3(1.0f));
    rb->addForce({10, 0, 0}); // 5 m/s² for one step
    steps(1);
    // 10 N on 2 kg for 0.02 s gives 0.1 m/s.
    EXPECT_NEAR(rb->velocity().x, 5.0f * 0.02f, 1e-5f);
    // VelocityChange ignores the mass and shows in velocity() at once, without a step.
    rb->addForce({0, 0, 1}, eng::ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-6f);

    // An empty behaviour that serves only as the hook's owner, so that it can be disabled apart
    // from the body.
    struct Driver : eng::Behaviour {};
    auto* driver = crate->addComponent<Driver>();
    int calls = 0;
    // The hook keeps its own state from step to step.
    rb->addPreStepHook(*driver, [&calls, rb, mine = 0](float dt) mutable {
        // mine lives inside the stored callable. If a fresh copy ran on every step, it would start
        // from 0 each time and calls would never get past 1.
        calls = ++mine;
        EXPECT_EQ(dt, eng::Time::kFixedDeltaTime);
        rb->addTorque({0, 1, 0}, eng::ForceMode::Acceleration); // 1 rad/s² about Y
    });
    steps(10);
    EXPECT_EQ(calls, 10);
    // 1 rad/s² over ten steps of 0.02 s gives 0.2 rad/s.
    EXPECT_NEAR(rb->angularVelocity().y, 0.2f, 0.01f);
    driver->setEnabled(false);
    steps(5);
    // Disabling the owner silences the hook although the Rigidbody is still enabled.
    EXPECT_EQ(calls, 10);
}

// A small scene driven hard for 300 steps; returns every float of every final pose.
std::vector<float> runScene(eng::Engine& engine) {
    auto& world = eng::PhysicsWorld::install(engine);
    (void)world;
    auto make = [&](const char* name, glm::vec3 p, glm::vec3 size, bool dynamic) {
        eng::GameObject* go = engine.createObject(name);
        go->transform().setPosition(p);
        if (dynamic)
            go->addComponent<eng::Rigidbody>()->mass = 3.0f;
        go->addComponent<eng::BoxCollider>()->setSize(size);
        return go;
    };
    make("Ground", {0, -0.5f, 0}, {100, 1, 100}, false);
    std::vector<eng::GameObject*> crates;
    // The crates start at heights 1.0, 2.1 and so on up to 6.5, each shifted sideways from the one
    // below, so they knock into each other as they come down.
    for (int i = 0; i < 6; ++i)
        crates.push_back(make("Crate", {i * 0.3f, 1.0f + i * 1.1f, i * 0.2f}, {1, 1, 1}, true));
    for (int step = 0; step < 300; ++step) {
        for (std::size_t i = 0; i < crates.size(); ++i) {
            auto* rb = crates[i]->getComponent<eng::Rigidbody>();
            // The pushes depend only on the step and the crate's index, not on a clock or random
            // numbers; otherwise two runs could not be compared.
            float s = static_cast<float>(step + static_cast<int>(i));
            rb->addForceAtPosition({std::sin(s) * 40, 25, std::cos(s * 0.7f) * 40},
                                   crates[i]->transform().position() + glm::vec3(0.3f, 0.4f, 0));
            rb->addTorque({0, std::sin(s * 0.3f) * 5, 0});
        }
        engine.frame(eng::Time::kFixedDeltaTime);
    }
    std::vector<float> out;
    for (auto* c : crates) {
        glm::vec3 p = c->transform().position();
        glm::quat q = c->transform().rotation();
        glm::vec3 v = c->getComponent<eng::Rigidbody>()->velocity();
        // Ten floats per crate, 60 in all. Velocity is included because two runs may part there
        // before their positions differ.
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z});
    }
    return out;
}

TEST(PhysicsDeterminism, TwoEnginesRunningTheSameStepsEndBitIdentical) {
    eng::Engine a, b;
    a.log().setPrinting(false);
    b.log().setPrinting(false);
    std::vector<float> ra = runScene(a);
    std::vector<float> rb = runScene(b);
    ASSERT_EQ(ra.size(), rb.size());
    // Compares raw bits, which is stricter than ==: even 0 and -0 count as different. The sizes
    // are asserted first, so the read stays inside both buffers.
    EXPECT_EQ(std::memcmp(ra.data(), rb.data(), ra.size() * sizeof(float)), 0);
    // And the crates did move about: the comparison is not of things standing still.
    EXPECT_GT(std::abs(ra[0] - 0.0f) + std::abs(ra[2] - 0.0f), 0.5f);
}

TEST(PhysicsDeterminism, AReloadedSceneRunsLikeTheFirstTime) {
    eng::Engine engine;
    engine.log().setPrinting(false);
    std::vector<float> runs[2];
    int run = 0;
    // The loader only reports success and creates nothing, so runScene fills an empty scene each
    // time.
    engine.scenes().setLoader([&](eng::Engine& e, const std::string&) {
        (void)e;
        return true;
    });
    for (run = 0; run < 2; ++run) {
        engine.scenes().load("Test");
        // load() leaves the scene pending; this applies it now, without a frame. Crates left over
        // from the first run would disturb the second. The first run also follows a load, so both
        // start alike.
        engine.applyPendingScene();
        runs[run] = runScene(engine);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    EXPECT_EQ(std::memcmp(runs[0].data(), runs[1].data(), runs[0].size() * sizeof(float)), 0);
}

} // namespace
