// Bike_Parking: the parking zone of the motorbike scene, on the parking point's trigger volume.
// While the player's body collider stays inside, the bar fills (0.05 a physics step into a
// slider of range 0 to 10, full at the 200th step) and is shown once it has been filled;
// leaving empties it. A full bar hands over to the chosen bike's mission completion,
// BikeOne_pear or BikeTwo_pear, on every further step while it stays full; their guard flags
// make each block act once. Levels 2 and 4 are driven in a truck and take one parking each.
// The zone runs the timed sequences that bring in the second bike of a two-stage level and
// re-aim the chase camera at it (each waits twice), and DoorClose, which closes the cargo
// plane; it completes level 5 when the cargo plane's body enters the volume. It publishes
// itself in `instance`; `Parking_True` tells the parking point that the second stage began.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/List.h"
#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "game/common/LiveInstance.h"

namespace game {

class SceneSteps;

class Bike_Parking : public eng::Behaviour {
  public:
    // Per bike: element 0 for bike 1, element 1 for bike 2.
    eng::List<eng::Ref<eng::GameObject>> Player_bikes;
    eng::List<eng::Ref<eng::GameObject>> AirportPlayer_bikes;
    eng::List<eng::Ref<eng::GameObject>> PortPlayer_bikes;
    eng::List<eng::Ref<eng::GameObject>> Dumy_bikes;
    eng::List<eng::Ref<eng::GameObject>> Airpordumy_bikes;
    eng::List<eng::Ref<eng::GameObject>> Portdumy_bikes;
    eng::Ref<eng::GameObject> BlackScreen;
    eng::Ref<eng::GameObject> Parking_bar;
    eng::Ref<eng::GameObject> Bike_control;
    eng::Ref<eng::GameObject> Kit_control;
    eng::Ref<eng::GameObject> Maincamera; // carries the bike kit's chase camera
    eng::Ref<eng::GameObject> camera;
    eng::Ref<eng::GameObject> Cargoramp;
    eng::Ref<eng::GameObject> cargodoor;
    eng::Ref<eng::GameObject> Mini_map;
    eng::Ref<eng::GameObject> Rate_us;
    eng::Ref<eng::GameObject> Plane_timer;
    eng::Ref<eng::Slider> Parking_slider;
    bool Parking_True = false;
    static eng::Ref<Bike_Parking>& instance(eng::Engine& engine) {
        return liveInstance<Bike_Parking>(engine, "Bike_Parking.instance");
    }
    float num = 0.0f;
    bool one_timecal = false;

    static void describe(eng::Describe<Bike_Parking>& d);
    static constexpr float kFillStep = 0.05f;
    static constexpr float kFull = 10.0f;

    void start() override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    void onTriggerEnter(eng::Collider& other) override;

    void BikeOne_pear();
    void BikeTwo_pear();

    eng::Sequence Wait_player_One();
    eng::Sequence Wait_AirportPlayer_One();
    eng::Sequence Car_parking_Port();
    eng::Sequence DoorClose();

  private:
    enum class Stage { Ramp, Airport, Port };
    // The first full bar of a two-stage level: the ridden bike makes way for the stage's next.
    void firstStage(SceneSteps& s, Stage stage, int bike);
    // The blocks of BikeOne_pear and BikeTwo_pear, for bike 1 or 2.
    void missionBlocks(SceneSteps& s, int bike);
    void resetBar(SceneSteps& s);
    void chaseCamera(SceneSteps& s, bool on);
    void destroyTagged(const char* tag);
    void copyFreshBike(SceneSteps& s, eng::List<eng::Ref<eng::GameObject>>& bikes);
    void complete(SceneSteps& s);
    void ratingPrompt(SceneSteps& s);
    void changeView(SceneSteps& s);
    int level() const;
    int bikeNumber() const;
    bool inBikeMode() const;
};

} // namespace game
