/*
 * Checks the traffic of a gameplay scene in two parts. Traffic copies each template in its list
 * once when the scene starts, unless the stored level has no traffic, and Traffic_Hit fails the
 * level one second of game time after a collider tagged body touches it. Both fixtures build the
 * gameplay scene first, then add their own components and run a frame. Fails are read from the
 * fail panel and from the logged ad requests.
 */
#include "../../fixtures/car/CarScene.h"

#include "game/world/Traffic.h"
#include "game/world/Traffic_Hit.h"

#include <gtest/gtest.h>

using cartest::CarEngine;

namespace {

class TrafficTest : public ::testing::Test {
protected:
    CarEngine f;
    flowtest::GameplayScene gameplay;
    game::Traffic* traffic = nullptr;

    void load(int level, int templates) {
        // The level number is stored before the scene is built, so it is in place when the first
        // frame runs.
        f.store().setInt(keys::Level_Number, level);
        gameplay.build(f);
        f.build([&] {
            traffic = f.add<game::Traffic>(*f.object("Traffic"));
            for (int i = 0; i < templates; ++i)
                traffic->My_traffic.push_back(
                    f.vehicleTemplate("Bus_" + std::to_string(i), {5.0f * i, 0, -3}, false));
        });
        f.frames(1);
    }
    std::vector<eng::GameObject*> copies() {
        std::vector<eng::GameObject*> out;
        // Matches names that begin with Bus_; rfind with position 0 is a prefix test.
        for (const auto& o : f.engine.scene().objects())
            if (o->name().rfind("Bus_", 0) == 0) out.push_back(o.get());
        return out;
    }
};

class TrafficByLevel : public TrafficTest, public ::testing::WithParamInterface<int> {};

TEST_P(TrafficByLevel, EveryTemplateDrivesOnceAtItsOwnPlace) {
    load(GetParam(), 3);
    auto made = copies();
    ASSERT_EQ(made.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(made[i]->name(), "Bus_" + std::to_string(i)) << "in list order";
        EXPECT_EQ(made[i]->transform().position(), traffic->My_traffic[i]->transform().position());
        EXPECT_EQ(made[i]->transform().rotation(), traffic->My_traffic[i]->transform().rotation());
    }
    // Further frames must not add copies.
    f.frames(5);
    EXPECT_EQ(copies().size(), 3u) << "only when the scene starts";
}
INSTANTIATE_TEST_SUITE_P(Levels, TrafficByLevel, ::testing::Values(0, 1, 4, 5));

TEST_F(TrafficTest, ThePortHasNone) {
    load(6, 3);
    EXPECT_TRUE(copies().empty());
}

TEST_F(TrafficTest, AnEmptyListMakesNothing) {
    load(1, 0);
    EXPECT_TRUE(copies().empty());
    EXPECT_EQ(f.log().count(eng::LogLevel::Error), 0u);
}

class TrafficHitTest : public ::testing::Test {
protected:
    CarEngine f;
    flowtest::GameplayScene gameplay;
    game::Traffic_Hit* hit = nullptr;
    game::Traffic_Hit* otherHit = nullptr;
    eng::Collider* body = nullptr;
    double hitAt = 0;

    TrafficHitTest() {
        gameplay.build(f);
        f.build([&] {
            hit = f.add<game::Traffic_Hit>(*f.object("Bus"));
            otherHit = f.add<game::Traffic_Hit>(*f.object("Tug"));
        });
        eng::GameObject* b = f.object("Body");
        b->setTag("body");
        body = f.add<eng::BoxCollider>(*b);
        f.frames(1);
    }
    void touch(game::Traffic_Hit& h, eng::Collider& c) {
        // Each touch overwrites hitAt, so later waits in a test count from the latest touch.
        hitAt = f.engine.time().time();
        f.guarded(h, [&] { h.onTriggerEnter(c); });
    }
    // Counts fails by their ad request, because an active fail panel cannot tell one fail from
    // several.
    std::size_t fails() { return f.infos("ad requested: ShowInterstitial"); }
};

TEST_F(TrafficHitTest, TheLevelFailsOneSecondOfGameTimeAfterTheHit) {
    touch(*hit, *body);
    f.runUntilGameTime(hitAt + 0.98);
    EXPECT_FALSE(gameplay.fail->activeSelf());
    // With the time scale at zero, the two seconds run below do not use up the 0.02 s still to
    // wait.
    f.engine.time().setTimeScale(0.0f); // paused: the wait holds
    f.run(2.0);
    EXPECT_FALSE(gameplay.fail->activeSelf());
    f.engine.time().setTimeScale(1.0f);
    f.runUntilGameTime(hitAt + 1.02);
    EXPECT_TRUE(gameplay.fail->activeSelf());
    EXPECT_EQ(fails(), 1u);
    EXPECT_EQ(gameplay.failReason->text, "Hit by traffic");
}

// Each touch starts its own wait, even a repeat on the same component. Touches at 0, 0.5 and 0.7 s
// fail at about 1.0, 1.5 and 1.7 s, and the run ends at 1.8 s, after all three.
TEST_F(TrafficHitTest, TwoHitsWithinASecondFailTwice) {
    touch(*hit, *body);
    f.runUntilGameTime(hitAt + 0.5);
    touch(*otherHit, *body);
    f.runUntilGameTime(hitAt + 0.2);
    touch(*otherHit, *body);
    f.runUntilGameTime(hitAt + 1.1);
    EXPECT_EQ(fails(), 3u);
}

TEST_F(TrafficHitTest, OnlyThePlayersBodyCounts) {
    // The tag Body differs from body only in its capital, so the comparison has to respect case.
    for (const char* tag : {"Player", "cargo", "dumycar", "Body"}) {
        eng::GameObject* o = f.object(std::string("Other_") + tag);
        o->setTag(tag);
        touch(*hit, *f.add<eng::BoxCollider>(*o));
    }
    // Longer than the one-second wait, so a fail that was merely delayed would show up.
    f.run(1.5);
    EXPECT_EQ(fails(), 0u);
    EXPECT_FALSE(gameplay.fail->activeSelf());
}

} // namespace
