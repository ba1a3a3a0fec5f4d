// TargetBeacon: the marker over the live parking target, to be seen from across the airport.
// Each frame it stands where its target stands, so it goes along when the level moves the
// target (the second stage, the truck and plane targets); the chevron above it turns and bobs
// so that it reads as a marker at any angle, and the light column under it gives way when the
// player's vehicle is close, so that it never hides the bay being parked in. Far off it grows
// with the distance, so that it keeps about the size it has at `growFrom` metres instead of
// shrinking to a few pixels. It goes dark while its target is not active.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/TaggedObject.h"

namespace game {

class TargetBeacon : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::GameObject> chevron;
    eng::Ref<eng::GameObject> column;
    float height = 14.0f;      // of the chevron over the target, metres
    float spin = 90.0f;        // degrees a second
    float bob = 0.8f;          // metres up and down
    float clearWithin = 15.0f; // the column goes when the vehicle is this close
    float growFrom = 50.0f;    // metres
    float maxGrowth = 8.0f;

    static void describe(eng::Describe<TargetBeacon>& d);
    void lateUpdate() override;

  private:
    eng::TaggedObject player_{"Player"};
    void show(eng::GameObject* part, bool on);
};

} // namespace game
