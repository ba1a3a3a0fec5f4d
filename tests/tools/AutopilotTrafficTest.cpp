// Giving way: where the traffic will be, and when the bot stops for it. The bot's way runs
// north along x = 0; traffic runs round loops of points on a waypoint follower.
#include "tools/AutopilotTraffic.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WaypointFollower.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tools::AutopilotPath;
using tools::AutopilotTraffic;

struct AutopilotTrafficWorld : ::testing::Test {
    eng::Engine engine;
    AutopilotTraffic traffic;
    AutopilotTraffic::Self self; // a car: 1.8 x 4.2 m, body centre 1.3 m ahead of the rear axle
    AutopilotPath way = AutopilotPath::through({{0, 0, -80}, {0, 0, 80}}, 10.0f, 6.0f);

    AutopilotTrafficWorld() {
        engine.log().setPrinting(false);
        way.planSpeeds({10.0f, 3.0f, 2.0f, 0.0f});
    }

    // A sedan with its hit box, driving the points at speed, starting at the first.
    eng::GameObject* car(std::vector<glm::vec3> points, float speed) {
        eng::GameObject* o = engine.createObject("Sedan");
        o->setTag("Traffic");
        o->transform().setPosition(points.front());
        o->addComponent<eng::BoxCollider>()->setSize({1.8f, 1.5f, 4.4f});
        eng::GameObject* hit = engine.createObject("HitBox", o);
        auto* box = hit->addComponent<eng::BoxCollider>();
        box->setSize({2.2f, 1.9f, 4.8f});
        box->setTrigger(true);
        auto* f = o->addComponent<eng::WaypointFollower>();
        for (const glm::vec3& p : points)
            f->points.push_back(p);
        f->speed = speed;
        traffic.add(*o);
        return o;
    }
    // Arc length of the rear axle when the body's front is at z.
    float frontAt(float z) const { return z + 80.0f - self.centreAhead - self.half.y; }
};

TEST_F(AutopilotTrafficWorld, PredictionFollowsTheFollowerRoundItsLoop) {
    eng::GameObject* o = car({{0, 0, 0}, {30, 0, 0}, {30, 0, 30}, {0, 0, 30}}, 9.0f);
    const std::vector<tools::AutopilotFootprint> future = traffic.predict(0);
    ASSERT_EQ(future.size(),
              static_cast<std::size_t>(AutopilotTraffic::kHorizon / AutopilotTraffic::kStep) + 1);
    // Drive it for real, a physics step at a time, and compare where it is.
    for (int k = 1; k <= 60; ++k) {
        for (int i = 0; i < 5; ++i)
            engine.frame(0.02f);
        const glm::vec3 p = o->transform().position();
        const glm::vec2 predicted = future[static_cast<std::size_t>(k)].centre;
        EXPECT_NEAR(predicted.x, p.x, 0.02f) << "after " << k * 0.1f << " s";
        EXPECT_NEAR(predicted.y, p.z, 0.02f) << "after " << k * 0.1f << " s";
    }
    // Heading along the leg it drives: east first, north after the first corner.
    EXPECT_NEAR(future[10].heading.x, 1.0f, 1e-4f);
    EXPECT_NEAR(future[40].heading.y, 1.0f, 1e-4f);
}

TEST_F(AutopilotTrafficWorld, StopsShortOfACrossingCarAndGoesOnceItHasPassed) {
    // Eastwards across the way at z = 0 (its lane), due at x = 0 in about four seconds.
    eng::GameObject* o = car({{-36, 0, 0}, {400, 0, 0}}, 9.0f);
    const float s = frontAt(-30.0f); // 30 m short of the crossing at 10 m/s: there in three
    AutopilotTraffic::Decision d = traffic.assess(way, s, 10.0f, self, false);
    ASSERT_TRUE(d.yield);
    EXPECT_EQ(d.blocker, 0);
    // The front bumper stays clear of its hit box (1.1 m either side of its lane).
    const float front = way.pointAt(d.stopAt).z + self.centreAhead + self.half.y;
    EXPECT_LT(front, -1.1f - 1.0f);
    EXPECT_GT(front, -8.0f) << "but does not stop needlessly far back";

    // Waiting at the stop point while it crosses, then it is past: go.
    auto driveTo = [&](float x) {
        for (int i = 0; i < 1000 && o->transform().position().x < x; ++i)
            engine.frame(0.02f);
    };
    driveTo(-5.0f);
    EXPECT_TRUE(traffic.assess(way, d.stopAt, 0.0f, self, true).yield);
    driveTo(12.0f);
    EXPECT_FALSE(traffic.assess(way, d.stopAt, 0.0f, self, true).yield);
}

TEST_F(AutopilotTrafficWorld, AFastCarFromFarOffThatArrivesWithTheBotIsWaitedFor) {
    // 120 m off at 25 m/s: at the crossing in under five seconds, as the bot is.
    car({{-120, 0, 0}, {400, 0, 0}}, 25.0f);
    const AutopilotTraffic::Decision d = traffic.assess(way, frontAt(-45.0f), 10.0f, self, false);
    EXPECT_TRUE(d.yield);
    EXPECT_EQ(d.blocker, 0);
}

TEST_F(AutopilotTrafficWorld, OncomingCarInTheOtherLaneAndCarsFarAwayAreNoReasonToStop) {
    car({{-5, 0, 60}, {-5, 0, -400}}, 9.0f); // southbound 5 m to the west
    car({{300, 0, 0}, {400, 0, 0}}, 9.0f);   // far off, driving away
    EXPECT_FALSE(traffic.assess(way, frontAt(0.0f), 10.0f, self, false).yield);
}

TEST_F(AutopilotTrafficWorld, AlreadyInItsWayDrivesOnOutOfIt) {
    car({{-20, 0, 0}, {400, 0, 0}}, 9.0f);
    // Standing across its lane: stopping there is the one thing not to do.
    EXPECT_FALSE(traffic.assess(way, frontAt(1.0f), 0.0f, self, false).yield);
}

} // namespace

namespace {

// Waypoints are read from above once and kept: a waypoint, or the parent it hangs under,
// moved since must be seen at once, as a fresh look would see it.
TEST_F(AutopilotTrafficWorld, PredictionSeesWaypointsThatMovedSince) {
    eng::GameObject* route = engine.createObject("Route");
    std::vector<eng::GameObject*> marks;
    for (const glm::vec3& p : {glm::vec3{0, 0, 0}, glm::vec3{30, 0, 0}, glm::vec3{30, 0, 30}}) {
        marks.push_back(engine.createObject("Mark", route));
        marks.back()->transform().setPosition(p);
    }
    eng::GameObject* o = car({{0, 0, 0}}, 9.0f);
    auto* f = o->getComponent<eng::WaypointFollower>();
    f->points.clear();
    for (eng::GameObject* m : marks)
        f->waypoints.push_back(m);

    auto freshLook = [&] {
        AutopilotTraffic again;
        again.add(*o);
        return again.predict(0);
    };
    auto sameAs = [](const std::vector<tools::AutopilotFootprint>& a,
                     const std::vector<tools::AutopilotFootprint>& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (a[k].centre != b[k].centre || a[k].heading != b[k].heading)
                return false;
        return true;
    };
    const auto before = traffic.predict(0);
    EXPECT_TRUE(sameAs(traffic.predict(0), before));

    marks[1]->transform().setPosition({30, 0, -20});
    EXPECT_FALSE(sameAs(traffic.predict(0), before)) << "a waypoint moved";
    EXPECT_TRUE(sameAs(traffic.predict(0), freshLook()));

    route->transform().setPosition({5, 0, 5});
    EXPECT_TRUE(sameAs(traffic.predict(0), freshLook())) << "their parent moved";

    engine.destroy(marks[2]);
    engine.frame(0.0f);
    EXPECT_TRUE(sameAs(traffic.predict(0), freshLook())) << "a waypoint went";
}

} // namespace
