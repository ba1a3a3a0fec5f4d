/*
 * Checks which marker the parking point is moved to on levels 1 to 6, and that levels outside that
 * range leave it alone. The fixture builds a scene with one point, one zone and eight markers, and
 * runs a frame so that the placement acts. Raising the zone's flag then begins the second stage. A
 * table holds the expected marker and size per level, while two further tests move things after
 * the start to tell levels that keep following from levels placed once. startLevel must run first,
 * because the object pointers are null until then.
 */
#include "../../fixtures/bike/BikeEngine.h"

#include "game/levels/Bike_Parking_Postion.h"
#include "game/parking/Bike_Parking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using biketest::BikeEngine;

namespace {

// The three factors differ, so a swapped or dropped axis shows up in the comparisons.
constexpr glm::vec3 kSceneScale{1.0f, 2.0f, 3.0f};
const glm::vec3 kScenePlace{-5.0f, 0.0f, -5.0f};

class BikeParkingPostionTest : public ::testing::Test {
  protected:
    BikeEngine f;
    eng::GameObject* point = nullptr;
    game::Bike_Parking_Postion* placement = nullptr;
    game::Bike_Parking* zone = nullptr;
    std::vector<eng::GameObject*> markers;

    // The point with its placement, the zone whose stage flag it follows, and eight markers,
    // each at a place and heading of its own.
    void startLevel(int level) {
        f.chooseBike(1, level);
        f.build([&] {
            point = f.object("Parking_Point");
            point->transform().setPosition(kScenePlace);
            point->transform().setLocalScale(kSceneScale);
            placement = f.add<game::Bike_Parking_Postion>(*point);
            zone = f.add<game::Bike_Parking>(*f.object("Zone"));
            for (int i = 0; i < 8; ++i) {
                eng::GameObject* m = f.object("parkingPostion_" + std::to_string(i));
                // Marker 3, for instance, stands at (300, 4, -60) with a heading of 60 degrees.
                // The i + 1 in the heading keeps marker 0 apart from the unturned point.
                m->transform().setPosition({100.0f * i, 1.0f + i, -20.0f * i});
                m->transform().setEulerAngles({0.0f, 15.0f * (i + 1), 0.0f});
                placement->parkingPostion.push_back(m);
                markers.push_back(m);
            }
        });
        f.frames(1);
    }
    void secondStage() {
        // The flag is set straight on the zone; the placement reacts to it in the following frame.
        zone->Parking_True = true;
        f.frames(1);
    }
    void expectAt(int marker, glm::vec3 scale) {
        SCOPED_TRACE("marker " + std::to_string(marker));
        EXPECT_EQ(point->transform().position(), markers[marker]->transform().position());
        expectSameTurn(point->transform().rotation(), markers[marker]->transform().rotation());
        EXPECT_EQ(point->transform().localScale(), scale);
    }
    // Equal up to the rounding of a world rotation written back into a local one.
    static void expectSameTurn(const glm::quat& a, const glm::quat& b) {
        // q and -q are the same rotation, hence the absolute value. The dot product is the cosine
        // of half the angle between the two, so markers 15 degrees apart give about 0.991, far
        // outside the tolerance.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-6f);
    }
    void expectUnmoved() {
        EXPECT_EQ(point->transform().position(), kScenePlace);
        EXPECT_EQ(point->transform().rotation(), glm::quat(1, 0, 0, 0));
        EXPECT_EQ(point->transform().localScale(), kSceneScale);
    }
};

struct Placement {
    int level;
    int first;  // marker before the second stage; -1: the scene's own place
    int second; // marker once it has begun
    glm::vec3 scale;
};
std::ostream& operator<<(std::ostream& os, const Placement& p) {
    return os << "level " << p.level;
}

class BikeParkingPlacement : public BikeParkingPostionTest,
                             public ::testing::WithParamInterface<Placement> {};

TEST_P(BikeParkingPlacement, PutsThePointOnTheLevelsTargetAtTheLevelsSize) {
    const Placement& c = GetParam();
    startLevel(c.level);
    if (c.first < 0)
        expectUnmoved();
    else
        expectAt(c.first, c.scale);
    secondStage();
    // A level that starts in the scene's own place is moved by the second stage but not resized.
    expectAt(c.second, c.first < 0 ? kSceneScale : c.scale);
}
// Level 6 reads as marker 6 at first, marker 7 from the second stage. Levels 2, 4 and 5 name one
// marker twice, so there the flag must change nothing.
INSTANTIATE_TEST_SUITE_P(Levels, BikeParkingPlacement,
                         ::testing::Values(Placement{1, -1, 0, kSceneScale},
                                           Placement{2, 1, 1, {50, 1000, 200}},
                                           Placement{3, 2, 3, {30, 500, 50}},
                                           // The oil truck's bay is taller than the other truck's.
                                           Placement{4, 4, 4, {50, 1050, 200}},
                                           Placement{5, 5, 5, {200, 4000, 800}},
                                           Placement{6, 6, 7, {30, 500, 80}}));

TEST_F(BikeParkingPostionTest, TheTwoTargetLevelsHoldThePointOnTheirMarkerEveryFrame) {
    startLevel(6);
    // Point and marker are both disturbed. One frame must bring the point to the marker's new
    // place and restore the level's size.
    point->transform().setPosition({1, 1, 1});
    point->transform().setLocalScale({1, 1, 1});
    markers[6]->transform().setPosition({7, 8, 9});
    f.frames(1);
    expectAt(6, {30, 500, 80});
}

TEST_F(BikeParkingPostionTest, TheSingleTargetLevelsArePlacedOnceOnly) {
    startLevel(2);
    // The marker leaves after the placement. Three more frames give the point the chance to
    // follow, which it must not take, and its changed size must stay too.
    markers[1]->transform().setPosition({7, 8, 9});
    point->transform().setLocalScale({1, 1, 1});
    f.frames(3);
    EXPECT_NE(point->transform().position(), markers[1]->transform().position());
    EXPECT_EQ(point->transform().localScale(), glm::vec3(1, 1, 1));
}

class BikeParkingOutsideTheLevels : public BikeParkingPostionTest,
                                    public ::testing::WithParamInterface<int> {};

TEST_P(BikeParkingOutsideTheLevels, PlacesNothing) {
    startLevel(GetParam());
    secondStage();
    expectUnmoved();
    EXPECT_FALSE(f.logContains("Bike_Parking_Postion")) << "nothing to report either";
}
// 0 and 7 lie directly on either side of the valid levels.
INSTANTIATE_TEST_SUITE_P(Levels, BikeParkingOutsideTheLevels, ::testing::Values(0, 7, -1));

} // namespace
