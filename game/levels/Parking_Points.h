// Parking_Points: puts the car scene's parking point (the object with the parking zone's
// trigger) on the level's target. Single-target levels are placed, sized and turned once when
// the component starts. On the two-target levels it follows the parking zone's stage flag
// every frame: on levels 3 and 6 it is pinned to the first target until the second stage
// begins and to the second from then on; on level 1 it keeps its scene place until then.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/List.h"
#include "engine/core/Registry.h"

namespace game {

class Parking_Points : public eng::Behaviour {
public:
    eng::List<eng::Ref<eng::GameObject>> All_Postions; // level 1 second, level 2, level 3 second
    eng::Ref<eng::GameObject> AirportPostion1;         // level 3 first
    eng::Ref<eng::GameObject> Airport_OilPostion;      // level 4
    eng::List<eng::Ref<eng::GameObject>> port_Landing; // level 5, level 6 first, level 6 second

    static void describe(eng::Describe<Parking_Points>& d);

    void start() override;
    void update() override;

private:
    void placeAt(const eng::Ref<eng::GameObject>& marker);
    bool secondStage() const;
    int level() const;
};

} // namespace game
