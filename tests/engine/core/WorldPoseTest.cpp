// World values are derived through each transform's kept local matrix: once read, they must
// still follow every later change of local values, parent and copy, never a stale matrix.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using eng::GameObject;
using eng::Transform;

// The world matrix worked out afresh from the local values, as the chain defines it.
glm::mat4 expectedWorld(const Transform& t) {
    glm::mat4 m(1.0f);
    // Climbs from the transform to its root, putting each parent's matrix on the left, so a leaf
    // under mid under root ends as root * mid * leaf.
    for (const Transform* p = &t; p; p = p->parent()) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), p->localPosition());
        local *= glm::mat4_cast(p->localRotation());
        // glm::scale multiplies on the right, so local is translation * rotation * scale: a point
        // is scaled first, then turned, then moved.
        m = glm::scale(local, p->localScale()) * m;
    }
    return m;
}

void expectNear(const glm::vec3& a, const glm::vec3& b) {
    // A tolerance is needed because the engine may multiply in another order than expectedWorld,
    // which rounds differently.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct WorldPose : ::testing::Test {
    eng::Engine engine;
    void SetUp() override { engine.log().setPrinting(false); }
};

TEST_F(WorldPose, FollowsEveryChangeAfterBeingRead) {
    GameObject* root = engine.createObject("Root");
    GameObject* mid = engine.createObject("Mid", root);
    GameObject* leaf = engine.createObject("Leaf", mid);
    GameObject* other = engine.createObject("Other");
    // Off the origin, so that mid's move under Other without keeping its world pose really shifts
    // the leaf.
    other->transform().setLocalPosition({-5, 0, 2});
    // Off the origin on all three axes: a wrong rotation or scale of the leaf itself would not
    // show in its position, only in a point away from it.
    const glm::vec3 probe{0.5f, -1.0f, 2.0f};

    // The changes add up: each one starts from the state the earlier ones left, so their order
    // matters. By the last entry, mid hangs under Other and the leaf goes from there to Root.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"leaf moves", [&] { leaf->transform().setLocalPosition({1, 2, 3}); }},
        {"mid turns", [&] { mid->transform().setLocalRotation(glm::quat(0.8f, 0.6f, 0, 0)); }},
        {"root grows", [&] { root->transform().setLocalScale({2, 3, 4}); }},
        {"root moves", [&] { root->transform().setPosition({10, 0, -4}); }},
        {"mid turns by euler", [&] { mid->transform().setLocalEulerAngles({0, 90, 0}); }},
        {"leaf in world", [&] { leaf->transform().setRotation(glm::quat(0.6f, 0, 0.8f, 0)); }},
        {"mid changes tree", [&] { mid->transform().setParent(&other->transform(), false); }},
        {"leaf keeps world", [&] { leaf->transform().setParent(&root->transform()); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Read everything first, so that every matrix on the chain is kept before the change.
        (void)leaf->transform().transformPoint(probe);
        (void)mid->transform().position();
        change();
        // Compared with the chain as it is after the change, so a matrix kept from the reads above
        // shows up as a difference, whether the change was made on the leaf, on a parent or to the
        // parent link.
        const Transform& t = leaf->transform();
        expectNear(t.transformPoint(probe), glm::vec3(expectedWorld(t) * glm::vec4(probe, 1.0f)));
        expectNear(t.position(), glm::vec3(expectedWorld(t)[3]));
        // Mid is checked on its own, since a change to it or to its parent must reach it as well
        // as the leaf.
        expectNear(mid->transform().position(), glm::vec3(expectedWorld(mid->transform())[3]));
    }
}

TEST_F(WorldPose, CopyStandsWhereItsOriginalDoes) {
    GameObject* original = engine.createObject("Original");
    original->transform().setLocalPosition({3, 4, 5});
    original->transform().setLocalRotation(glm::quat(0.8f, 0, 0.6f, 0));
    original->transform().setLocalScale({2, 2, 2});
    GameObject* holder = engine.createObject("Holder");
    holder->transform().setLocalPosition({0, 1, 0});
    (void)original->transform().transformPoint({1, 1, 1});

    // The original's matrix has been read by now, so a copy that took over its world pose instead
    // of working out its own under Holder would miss Holder's offset.
    GameObject* copy = engine.instantiate(*original, holder);
    ASSERT_NE(copy, nullptr);
    const glm::vec3 probe{1, 0, 0};
    expectNear(copy->transform().transformPoint(probe),
               glm::vec3(expectedWorld(copy->transform()) * glm::vec4(probe, 1.0f)));
    // The copy keeps its local values under the new parent: (3, 4, 5) plus Holder's (0, 1, 0)
    // gives (3, 5, 5).
    expectNear(copy->transform().position(), glm::vec3(3, 5, 5));
}

} // namespace
