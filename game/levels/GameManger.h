// GameManger: sets up the car scene for the chosen car and level while the scene is created,
// before any component starts. It records the device tilt as the cargo plane's level flight,
// shows the cargo plane's camera and throttle slider on level 5, creates the player's vehicle
// (and on level 6 a parked copy of the car) from templates at the templates' own places, and
// shows or removes the level's props. Exactly one player vehicle is created per level; an
// unknown mode, car or level creates nothing and leaves the props as the scene has them.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/List.h"
#include "engine/core/Registry.h"

namespace game {

class SceneSteps;

class GameManger : public eng::Behaviour {
public:
    eng::List<eng::Ref<eng::GameObject>> Player;          // templates: 0, 2, 4, 5, 6 are used
    eng::List<eng::Ref<eng::GameObject>> Airport_Player;  // templates, per car
    eng::List<eng::Ref<eng::GameObject>> Port_Player;     // templates, per car
    eng::List<eng::Ref<eng::GameObject>> DumyPort_Player; // templates, per car
    eng::Ref<eng::GameObject> CargoPlane;                 // template
    eng::List<eng::Ref<eng::GameObject>> Dumy_CargoPlane; // scene objects
    eng::Ref<eng::GameObject> CargoPlane_cam;
    eng::Ref<eng::GameObject> CargoPlane_slider;
    eng::List<eng::Ref<eng::GameObject>> dumyTruck;       // scene objects

    static void describe(eng::Describe<GameManger>& d);

    void awake() override;

    void Player_spwner();
    void Car_mode_Pack_One();
    void Car_mode_Pack_Two();

private:
    void setUp(int car);
    int level() const;
};

} // namespace game
