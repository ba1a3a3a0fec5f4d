// ControlButtons: heads-up buttons that tune one set of controls show only while that set is up,
// since a button that does nothing when pressed tells the player the game is broken:
// - the steering-scheme buttons (wheel, tilt, arrows) set how the car kit's vehicles steer, so
//   they show while the car kit's controls do, not on a motorbike or in the plane;
// - the tilt calibration sets what the plane's tilt takes as level flight, so it shows while
//   the plane's controls do (a scene without `planeControls` leaves it as it is).
// It sits on an object that stays active (the display's root) and follows the controls as they
// change within a level (a bike level's truck stage, the plane level's take-off).
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace game {

class ControlButtons : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> schemeButtons;
    eng::Ref<eng::GameObject> calibrateButton;
    eng::Ref<eng::GameObject> planeControls; // what the plane level shows to fly with

    static void describe(eng::Describe<ControlButtons>& d);

    void update() override;
};

} // namespace game
