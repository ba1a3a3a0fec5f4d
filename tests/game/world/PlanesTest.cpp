/*
 * Checks the life cycle of planes: a collider tagged body entering a Plane_Fly brings a copy of
 * its template, and a copy carrying Plane_destroy goes after twenty seconds of game time and is
 * replaced while a Plane_Fly exists. The fixture supplies the two colliders, planeTemplate and fly
 * set up the pieces, and enter delivers the trigger event. The tests then advance the clock and
 * count live copies by name. A frame has to run after fly before the tests look at ints.
 */
#include "../../fixtures/car/CarScene.h"

#include "game/world/Plane_Fly.h"
#include "game/world/Plane_destroy.h"

#include <gtest/gtest.h>

using cartest::CarEngine;

namespace {

class PlanesTest : public ::testing::Test {
protected:
    CarEngine f;
    eng::Collider* body = nullptr;
    eng::Collider* other = nullptr;

    PlanesTest() {
        eng::GameObject* b = f.object("Body");
        b->setTag("body");
        body = f.add<eng::BoxCollider>(*b);
        eng::GameObject* o = f.object("Tug");
        o->setTag("Player");
        other = f.add<eng::BoxCollider>(*o);
    }
    eng::GameObject* planeTemplate(const std::string& name, glm::vec3 at) {
        eng::GameObject* t = f.engine.createTemplate(name);
        t->transform().setPosition(at);
        // The turn of 45 degrees makes the rotation check meaningful, since a copy left unrotated
        // would differ from its template.
        t->transform().setEulerAngles({0, 45, 0});
        f.add<game::Plane_destroy>(*t);
        return t;
    }
    game::Plane_Fly* fly(const std::string& name, eng::GameObject* plane) {
        game::Plane_Fly* p = nullptr;
        f.build([&] {
            p = f.add<game::Plane_Fly>(*f.object(name));
            p->Plane = plane;
        });
        return p;
    }
    // Calls the handler directly, so no test depends on the colliders really overlapping.
    void enter(game::Plane_Fly& p, eng::Collider& c) { f.guarded(p, [&] { p.onTriggerEnter(c); }); }
    // Skips objects already marked destroyed but still listed, so an outgoing plane is not counted
    // beside its successor.
    std::vector<eng::GameObject*> planes(const std::string& name) {
        std::vector<eng::GameObject*> out;
        for (const auto& o : f.engine.scene().objects())
            if (o->name() == name && !o->destroyed()) out.push_back(o.get());
        return out;
    }
};

TEST_F(PlanesTest, APlaneLivesTwentySecondsAndIsRenewedInTheSameFrame) {
    eng::GameObject* tmpl = planeTemplate("Jet", {100, 0, -40});
    game::Plane_Fly* p = fly("Plane_Fly", tmpl);
    f.frames(1);
    EXPECT_EQ(game::Plane_Fly::ints(f.engine).get(), p);
    const double t0 = f.engine.time().time();
    enter(*p, *body);
    auto first = planes("Jet");
    ASSERT_EQ(first.size(), 1u);
    // The Ref turns false once the plane is gone, which a raw pointer could not report.
    eng::Ref<eng::GameObject> firstRef = first[0];
    f.runUntilGameTime(t0 + 19.9);
    EXPECT_TRUE(firstRef);
    // Allows up to 20 frames past 19.9 s, so the exact frame of the renewal does not matter.
    for (int i = 0; i < 20 && firstRef; ++i) {
        f.frames(1);
        // Whichever frame the old plane goes in, its successor is already there.
        EXPECT_EQ(planes("Jet").size(), 1u);
    }
    EXPECT_FALSE(firstRef);
    auto second = planes("Jet");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->transform().position(), tmpl->transform().position());
    EXPECT_EQ(second[0]->transform().rotation(), tmpl->transform().rotation());

    // Frozen game time holds the cycle.
    eng::Ref<eng::GameObject> secondRef = second[0];
    f.engine.time().setTimeScale(0.0f);
    // Thirty seconds exceed the lifetime, so a timer on unscaled time would have removed the
    // plane.
    f.run(30.0, 0.1f);
    EXPECT_TRUE(secondRef);
}

TEST_F(PlanesTest, EachBodyEntryAddsAPlaneThatKeepsRenewing) {
    game::Plane_Fly* p = fly("Plane_Fly", planeTemplate("Jet", {0, 0, 0}));
    f.frames(1);
    for (int i = 0; i < 3; ++i) enter(*p, *body);
    EXPECT_EQ(planes("Jet").size(), 3u);
    // In 65 s each plane is renewed about three times, near 20, 40 and 60 s. The trace count stays
    // at three because only entries log the tag.
    f.run(65.0, 0.05f);
    EXPECT_EQ(planes("Jet").size(), 3u);
    EXPECT_EQ(f.traces("player tag==body"), 3u);
}

TEST_F(PlanesTest, OtherCollidersAreLoggedAndBringNoPlane) {
    game::Plane_Fly* p = fly("Plane_Fly", planeTemplate("Jet", {0, 0, 0}));
    f.frames(1);
    enter(*p, *other);
    EXPECT_EQ(f.traces("player tag==Player"), 1u);
    EXPECT_TRUE(planes("Jet").empty());
}

TEST_F(PlanesTest, RenewalsComeFromThePlaneFlyThatStartedLast) {
    game::Plane_Fly* jets = fly("Jets", planeTemplate("Jet", {0, 0, 0}));
    f.frames(1);
    // Started a frame after Jets, so ints now gives Props.
    game::Plane_Fly* props = fly("Props", planeTemplate("Prop", {50, 0, 0}));
    f.frames(1);
    EXPECT_EQ(game::Plane_Fly::ints(f.engine).get(), props);
    enter(*jets, *body);
    EXPECT_EQ(planes("Jet").size(), 1u) << "an entry copies the own template";
    // One lifetime passes: the Jet copy goes and its successor comes from the Prop template.
    f.run(20.5, 0.05f);
    EXPECT_TRUE(planes("Jet").empty());
    EXPECT_EQ(planes("Prop").size(), 1u);
}

TEST_F(PlanesTest, WithNoPlaneFlyThePlaneJustGoes) {
    EXPECT_FALSE(game::Plane_Fly::ints(f.engine)) << "empty until one starts";
    eng::GameObject* tmpl = planeTemplate("Jet", {0, 0, 0});
    f.engine.instantiate(*tmpl);
    f.frames(1);
    f.run(20.5, 0.05f);
    EXPECT_TRUE(planes("Jet").empty());
    EXPECT_EQ(f.log().count(eng::LogLevel::Error), 0u);
}

} // namespace
