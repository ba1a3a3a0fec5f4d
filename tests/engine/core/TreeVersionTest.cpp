// A root's tree version is how the physics world knows a whole tree stood still: every change
// anywhere below, and every transform that joins or leaves, must move it, and a change in
// another tree must not.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using eng::GameObject;

struct TreeVersion : ::testing::Test {
    eng::Engine engine;
    void SetUp() override { engine.log().setPrinting(false); }

    // Runs the change and says which of the two roots saw it.
    std::pair<bool, bool> seen(GameObject* r, GameObject* s, const std::function<void()>& change) {
        const auto before = std::make_pair(r->transform().treeVersion(), s->transform().treeVersion());
        change();
        return {r->transform().treeVersion() != before.first, s->transform().treeVersion() != before.second};
    }
};

TEST_F(TreeVersion, MovesWithEveryChangeInItsTreeAndNoOther) {
    GameObject* r = engine.createObject("R");
    GameObject* a = engine.createObject("A", r);
    GameObject* g = engine.createObject("G", a);
    GameObject* s = engine.createObject("S");
    using Seen = std::pair<bool, bool>;

    EXPECT_EQ(seen(r, s, [&] { g->transform().setLocalPosition({1, 2, 3}); }), Seen(true, false));
    EXPECT_EQ(seen(r, s, [&] { a->transform().setLocalRotation(glm::quat(0.8f, 0.6f, 0, 0)); }),
              Seen(true, false));
    EXPECT_EQ(seen(r, s, [&] { s->transform().setLocalScale({2, 2, 2}); }), Seen(false, true));
    // Leaving one tree for another tells both, with or without keeping the world pose.
    EXPECT_EQ(seen(r, s, [&] { a->transform().setParent(&s->transform()); }), Seen(true, true));
    EXPECT_EQ(seen(r, s, [&] { g->transform().setParent(&r->transform(), false); }), Seen(true, true));
    EXPECT_EQ(seen(r, s, [&] { g->transform().setLocalScale({3, 3, 3}); }), Seen(true, false));
    // A root that becomes a child stops being a root: the tree it left has changed.
    EXPECT_EQ(seen(r, s, [&] { r->transform().setParent(&s->transform()); }), Seen(true, true));
    EXPECT_EQ(seen(r, s, [&] { g->transform().setLocalPosition({0, 0, 0}); }), Seen(false, true));
    // A destroyed branch leaves its tree at the end of the frame.
    EXPECT_EQ(seen(r, s, [&] {
                  engine.destroy(a);
                  engine.frame(1.0f / 60.0f);
              }),
              Seen(false, true));
}

} // namespace
