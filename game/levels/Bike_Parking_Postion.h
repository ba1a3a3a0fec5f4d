// Bike_Parking_Postion: puts the motorbike scene's parking point (the object with the parking
// zone's trigger) on the level's target, one marker of `parkingPostion` per target. The truck
// and landing levels (2, 4, 5) are placed and sized once when the component starts. On the
// two-target levels it follows the parking zone's stage flag every frame: on levels 3 and 6
// it is sized to a bike bay and pinned to the first target until the second stage begins and
// to the second from then on; on level 1 it keeps its scene place and size until then.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/List.h"
#include "engine/core/Registry.h"

namespace game {

class Bike_Parking_Postion : public eng::Behaviour {
  public:
    // [0] level 1 second, [1] level 2, [2] level 3 first, [3] level 3 second, [4] level 4,
    // [5] level 5, [6] level 6 first, [7] level 6 second.
    eng::List<eng::Ref<eng::GameObject>> parkingPostion;

    static void describe(eng::Describe<Bike_Parking_Postion>& d);

    void start() override;
    void update() override;

  private:
    void placeAt(long long index);
    bool secondStage() const;
    int level() const;
};

} // namespace game
