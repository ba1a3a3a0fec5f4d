// Plane_Fly: owns an airport plane's template. The player's body driving into its trigger
// brings out one more plane; planes that reach the end of their life ask the Plane_Fly that
// started last (`ints`) for their successor. Copies go to the template's own place.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/common/LiveInstance.h"

namespace game {

class Plane_Fly : public eng::Behaviour {
public:
  static eng::Ref<Plane_Fly>& ints(eng::Engine& engine) { return liveInstance<Plane_Fly>(engine); }

  eng::Ref<eng::GameObject> Plane; // template

  static void describe(eng::Describe<Plane_Fly>& d);

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;
  void spwning();
};

} // namespace game
