// Traffic_Hit: on the trigger volume of a traffic vehicle. When the player's body collider
// runs into it the level fails one second of game time later, through the live GamePlay.
// Every such contact counts on its own, whatever happened to the level meanwhile, except
// while a reset's grace covers the vehicle (TrafficGrace).
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace game {

class Traffic_Hit : public eng::Behaviour {
  public:
    static constexpr float kDelay = 1.0f;

    void onTriggerEnter(eng::Collider& other) override;
    eng::Sequence Wait_hiting();
};

} // namespace game
