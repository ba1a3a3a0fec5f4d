// Bike_GameManger: sets up the motorbike scene for the chosen bike and level while the scene
// is created, before any component starts. It records the device tilt as the cargo plane's
// level flight, creates the player's vehicle from templates at the templates' own places (on
// levels 3 and 6 a parked copy of the bike first), shows or removes the level's props and
// switches the control set: the bike's controls and chase camera on levels 3 and 6, the car
// kit's controls and camera rig for the trucks of levels 2 and 4, neither for the plane of
// level 5; level 1 keeps the scene's own. When it starts on level 4 it sets the cargo plane's
// animation going. An unknown mode, bike or level creates nothing and switches nothing.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/List.h"
#include "engine/core/Registry.h"

namespace game {

class Bike_GameManger : public eng::Behaviour {
  public:
    // Templates, per bike: element 0 for bike 1, element 1 for bike 2.
    eng::List<eng::Ref<eng::GameObject>> Bike_Player;
    eng::List<eng::Ref<eng::GameObject>> Airport_bikePlayer;
    eng::List<eng::Ref<eng::GameObject>> Port_bikePlayer;
    eng::List<eng::Ref<eng::GameObject>> Airport_bikeDumy;
    eng::List<eng::Ref<eng::GameObject>> Port_bikeDumy;
    // Templates driven by both bikes' riders.
    eng::Ref<eng::GameObject> truckBike_Player;
    eng::Ref<eng::GameObject> Oiltruck_Player;
    eng::Ref<eng::GameObject> Cargo; // its Animation is enabled on level 4; copied on level 5
    // Scene objects.
    eng::List<eng::Ref<eng::GameObject>> Dumy_truck;
    eng::Ref<eng::GameObject> Kit_control;
    eng::Ref<eng::GameObject> Kit_camera;
    eng::Ref<eng::GameObject> bike_control;
    eng::Ref<eng::GameObject> Main_Camera;
    eng::Ref<eng::GameObject> Plan_slider;
    eng::Ref<eng::GameObject> cargo_dumy;
    eng::Ref<eng::GameObject> Cargo_cam;
    eng::Ref<eng::GameObject> port_plane;

    static void describe(eng::Describe<Bike_GameManger>& d);

    void awake() override;
    void start() override;

    void BikePlayer_spwner();
    void Bike_pear_One();
    void Bike_pear_Two();

  private:
    void setUp(int bike);
    int level() const;
};

} // namespace game
