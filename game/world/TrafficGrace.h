// TrafficGrace: put on a vehicle that a reset has just set down on the road. Until `until`
// (game time) a traffic contact with any part of that vehicle does not fail the level, so a
// car put back beside a passing bus is not failed on the spot for something the player did not
// do. Only a reset adds it; it lapses by itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace game {

class TrafficGrace : public eng::Component {
  public:
    double until = 0.0;

    // Whether `part` or an object above it carries a grace that has not run out yet.
    static bool covers(const eng::GameObject& part);
};

} // namespace game
