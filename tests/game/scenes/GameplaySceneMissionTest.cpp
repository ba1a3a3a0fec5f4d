// Each level of each vehicle played to its complete panel in the real scene files: the
// vehicle is set down on each target in turn as a player would have parked it, the first
// parking of a two-stage level leaves a dummy and brings the second vehicle with the camera
// on it, the parking point moves on, and the last parking (or the landing) ends the level with
// its coins credited, nothing failed and no stray error.
#include "GameplayScene.h"

namespace scenetest {
namespace {

// The targets of a level in the order they are parked at, as markers of AirportTargets.
std::vector<std::string> targets(const Case& c) {
    if (c.kind == Kind::Car) {
        switch (c.level) {
        case 1:
            return {"Level1_FirstTarget", "All_Postions_0"};
        case 2:
            return {"All_Postions_1"};
        case 3:
            return {"AirportPostion1", "All_Postions_2"};
        case 4:
            return {"Airport_OilPostion"};
        case 5:
            return {"port_Landing_0"};
        default:
            return {"port_Landing_1", "port_Landing_2"};
        }
    }
    switch (c.level) {
    case 1:
        return {"Level1_FirstTarget", "parkingPostion_0"};
    case 2:
        return {"parkingPostion_1"};
    case 3:
        return {"parkingPostion_2", "parkingPostion_3"};
    case 4:
        return {"parkingPostion_4"};
    case 5:
        return {"parkingPostion_5"};
    default:
        return {"parkingPostion_6", "parkingPostion_7"};
    }
}

bool hasBody(eng::GameObject& o) {
    if (o.tag() == "body")
        return true;
    for (eng::Transform* child : o.transform().children())
        if (hasBody(child->gameObject()))
            return true;
    return false;
}

const char* kSecondStarts[] = {"", "Start_L1_Second", "", "Start_L3_Second", "",
                               "", "Start_L6_Second"};
const int kCoins[] = {0, 1000, 2000, 3000, 4000, 0, 10000};

class GameplaySceneMission : public ::testing::TestWithParam<Case> {
  protected:
    GameplayEngine g;

    eng::GameObject* player() {
        auto players = g.tagged("Player");
        EXPECT_EQ(players.size(), 1u);
        return players.empty() ? nullptr : players[0];
    }
    eng::GameObject* marker(const std::string& name) {
        eng::GameObject* m = g.find("AirportTargets/" + name);
        EXPECT_NE(m, nullptr) << name;
        return m;
    }
};

TEST_P(GameplaySceneMission, ParkingAtEachTargetInTurnCompletesTheLevel) {
    const Case c = GetParam();
    ASSERT_TRUE(g.load(c.kind, c.vehicle, c.level));
    g.run(0.5);
    const auto order = targets(c);
    eng::GameObject* point = g.find("Parking_Point");
    ASSERT_NE(point, nullptr);

    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE("target " + order[i]);
        eng::GameObject* place = marker(order[i]);
        ASSERT_NE(place, nullptr);
        EXPECT_LT(planar(point->transform().position(), place->transform().position()), 1e-3f)
            << "the parking point waits on the target";
        eng::GameObject* vehicle = player();
        ASSERT_NE(vehicle, nullptr);
        const eng::Ref<eng::GameObject> parked(vehicle);
        g.teleport(*vehicle, place->transform());
        if (c.level == 5) {
            g.run(0.5); // a landing counts as the plane comes in, with no bar to fill
            break;
        }
        g.run(4.6); // the bar fills in four seconds

        if (i + 1 == order.size())
            break;
        // The first parking of a two-stage level: the vehicle is swapped for a dummy, and a
        // second vehicle stands at its own start a second later, with the camera on it.
        EXPECT_FALSE(parked) << "the parked vehicle is taken away";
        bool dummyThere = false;
        for (eng::GameObject* d : g.tagged("dumycar")) {
            dummyThere |= planar(d->transform().position(), place->transform().position()) < 0.5f;
            EXPECT_FALSE(hasBody(*d)) << "a dummy never parks: " << d->name();
        }
        EXPECT_TRUE(dummyThere) << "a dummy stands where the vehicle was parked";
        g.run(3.0);
        eng::GameObject* fresh = player();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->name(),
                  (c.kind == Kind::Car ? "Car" : "Bike") + std::to_string(c.vehicle));
        eng::GameObject* start =
            g.find(std::string("AirportTargets/Starts/") + kSecondStarts[c.level]);
        ASSERT_NE(start, nullptr);
        EXPECT_LT(planar(fresh->transform().position(), start->transform().position()), 1.0f);
        eng::GameObject* camera = topCamera(g.engine);
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(cameraTarget(*camera), &fresh->transform()) << camera->name();
        EXPECT_FALSE(g.active("HudCanvas/BlackScreen")) << "the blackout has lifted";
    }
    g.run(3.5); // levels 3 and 4 end once the cargo plane has shut

    EXPECT_TRUE(g.active("HudCanvas/Complete_panel"));
    EXPECT_FALSE(g.active("HudCanvas/Fail_panel"));
    EXPECT_EQ(g.store().getInt(keys::Game_coins), kCoins[c.level]);
    EXPECT_TRUE(g.strayErrors().empty()) << ::testing::PrintToString(g.strayErrors());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, GameplaySceneMission, ::testing::ValuesIn(allCases()),
                         caseName);

} // namespace
} // namespace scenetest
