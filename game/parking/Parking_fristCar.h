// Parking_fristCar: the parking zone of the car scene, on the parking point's trigger volume.
// While the player's body collider stays inside, the parking bar fills (0.05 a physics step
// into a slider of range 0 to 10, so full at the 200th step, four seconds); leaving empties
// it. A full bar hands over to the chosen car's mission completion, Car_OnePack or
// Car_TwoPack, on every further step while it stays full; their guard flags make each block
// act once. The zone also runs the timed sequences that bring in the second car of a
// two-stage level and close the cargo plane, and completes level 5 when the cargo plane's body
// enters the volume. It publishes itself in `instance`; `car_parking` tells the parking point
// that the second stage has begun.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/List.h"
#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "game/common/LiveInstance.h"

namespace game {

class SceneSteps;

class Parking_fristCar : public eng::Behaviour {
public:
  static eng::Ref<Parking_fristCar>& instance(eng::Engine& engine) {
      return liveInstance<Parking_fristCar>(engine, "Parking_fristCar.instance");
  }

    // Per car: element 0 for car 1, element 1 for car 2.
    eng::List<eng::Ref<eng::GameObject>> Player;
    eng::List<eng::Ref<eng::GameObject>> Airport_Player2;
    eng::List<eng::Ref<eng::GameObject>> Port_Player;
    eng::List<eng::Ref<eng::GameObject>> dumy_Player;
    eng::List<eng::Ref<eng::GameObject>> dumy_AirportPlayer2;
    eng::List<eng::Ref<eng::GameObject>> dumy_PortPlayer2;
    eng::Ref<eng::GameObject> blackimage;
    eng::Ref<eng::GameObject> parking_bar;
    eng::Ref<eng::GameObject> Kit_Canvas;
    eng::Ref<eng::GameObject> Kit_Camera;
    eng::Ref<eng::GameObject> Ramp1;
    eng::Ref<eng::GameObject> Ramp2;
    eng::Ref<eng::GameObject> cargo_ramp;
    eng::Ref<eng::GameObject> cargo_Door;
    eng::Ref<eng::GameObject> AirpotRamp1;
    eng::Ref<eng::GameObject> AirpotRamp2;
    eng::Ref<eng::GameObject> maincamera;
    eng::Ref<eng::GameObject> Mini_map;
    eng::Ref<eng::GameObject> Rate_us;
    eng::Ref<eng::GameObject> Plane_timer;
    eng::Ref<eng::Slider> Parking_slider;
    eng::Ref<eng::GameObject> player_destroy; // found by the tag "Player" at start
    eng::Ref<eng::GameObject> Dumy;           // found by the tag "dumycar" at start
    bool car_parking = false;
    bool OneTimeRun = false;
    float num = 0.0f;

    static void describe(eng::Describe<Parking_fristCar>& d);
    static constexpr float kFillStep = 0.05f;
    static constexpr float kFull = 10.0f;

    void start() override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    void onTriggerEnter(eng::Collider& other) override;

    void Car_OnePack();
    void Car_TwoPack();

    eng::Sequence Wait_player_One();
    eng::Sequence Wait_AirportPlayer_One();
    eng::Sequence Car_parking_Port();
    eng::Sequence DoorClose();

private:
    enum class Stage { Ramp, Airport, Port };
    void firstStage(SceneSteps& s, Stage stage, int car);
    // The blocks of Car_OnePack and Car_TwoPack, for car 1 or 2.
    void missionBlocks(SceneSteps& s, int car);
    eng::Sequence bringFreshCar(eng::List<eng::Ref<eng::GameObject>>& fresh, bool keepMainCamera,
                                const char* name);
    void complete(SceneSteps& s);
    void ratingPrompt(SceneSteps& s);
    void changeView(SceneSteps& s);
    int level() const;
    int carNumber() const;
    bool inCarMode() const;
};

} // namespace game
