// Autopilot: a bot that plays the levels, for demos, soak runs and the end-to-end tests. It
// drives whatever the player drives — the vehicle tagged "Player" (car, truck or motorbike),
// or on the flying level the cargo plane — through the same inputs a player has: the arrow
// keys and the handbrake key for the road vehicles, the phone's tilt and the throttle slider
// for the plane. It never moves a transform or touches a vehicle's physics. On the road it
// follows the airport's road graph to the live parking volume, gives way to traffic, stops
// in the volume and holds there; when the level swaps in a fresh vehicle for a second stage,
// it takes that one on to wherever the volume has gone.
// Contract:
// - Add it as a system ahead of the Input system, so that what it presses in a frame's
//   beginFrame is seen in that same frame; it also works behind it, a frame later.
// - Deterministic: it reads only the engine's state and game time; the same run gives the
//   same presses.
// - Off, it lets go of every key it pressed, lifts every touch it put on the screen and
//   hands the tilt back; it never releases keys somebody else holds. While the game is paused it leaves everything as it is.
// - Its hands are the bot's own (keys pressed and let go frame by frame, perfectly in time),
//   or a person's (AutopilotHuman): on the keyboard and the phone, or on the on-screen
//   controls (AutopilotTouch). The way it drives is the same in each.
// - Each change of what it is doing is logged at info level ("autopilot: ..."); a road
//   graph that cannot be read is one error, and then it drives nothing on the ground.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "game/world/RoadGraph.h"
#include "tools/AutopilotDriver.h"
#include "tools/AutopilotFlight.h"
#include "tools/AutopilotHuman.h"
#include "tools/AutopilotKeys.h"
#include "tools/AutopilotTarget.h"
#include "tools/AutopilotTouch.h"
#include "tools/AutopilotTraffic.h"
#include "tools/AutopilotVehicle.h"

#include <string>

namespace tools {

class Autopilot : public eng::System {
  public:
    // Whose hands act: the bot's own, a person's on the keys (and the phone), or a person's
    // on the on-screen controls (and the phone).
    enum class Hands { Bot, Keys, Touch };

    struct Options {
        std::string roadGraphFile;          // assets/roadgraph.json
        AutopilotTarget::Finder findTarget; // default: the scene's live parking zone
        bool enabled = false;
        Hands hands = Hands::Bot;
    };

    explicit Autopilot(Options options);

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Takes effect at the next frame; the old hands let go first.
    void setHands(Hands hands) { hands_ = hands; }
    Hands hands() const { return hands_; }
    // "on" (the bot's hands), "human" (a person's on the keys), "human-touch"; false for
    // anything else.
    static bool parseHands(const std::string& text, Hands& out);
    // What it is doing, as the log says it: "off", "waiting for a vehicle", "driving",
    // "giving way", "parking", "holding", "flying: climb" ...
    const std::string& activity() const { return activity_; }
    const AutopilotVehicle& vehicle() const { return vehicle_; }
    const AutopilotDriver& driver() const { return driver_; }
    const AutopilotFlight& flight() const { return flight_; }

    void beginFrame(eng::Engine& engine) override;
    void sceneUnloading(eng::Engine& engine) override;
    void sceneLoaded(eng::Engine& engine) override;

  private:
    bool ensureGraph(eng::Engine& engine);
    void letGo(eng::Engine& engine);
    void handsOff(eng::Input& input);
    void restTilt(eng::Input& input);
    void driveRoad(eng::Engine& engine, eng::Input& input, const AutopilotBox& target, float dt);
    void flyPlane(eng::Engine& engine, eng::Input& input, const AutopilotBox& target, float dt);
    void say(eng::Engine& engine, const std::string& activity);

    Options options_;
    bool enabled_ = false;
    Hands hands_ = Hands::Bot;
    Hands handsActing_ = Hands::Bot;
    bool active_ = false;
    bool graphTried_ = false;
    bool graphOk_ = false;
    bool adoptPending_ = true;
    // The first level's help card, found once a scene has loaded (null when it has none).
    eng::Ref<eng::GameObject> helpCard_;
    game::RoadGraph graph_;
    AutopilotVehicle vehicle_;
    AutopilotDriver driver_;
    AutopilotFlight flight_;
    AutopilotTraffic traffic_;
    AutopilotKeys keys_;
    AutopilotHuman human_;
    AutopilotTouch touch_;
    AutopilotBox target_;
    bool planned_ = false;
    double nextLook_ = 0.0;
    int touchdowns_ = 0;
    // The plane's control, switched to its phone branch while the bot flies.
    eng::Ref<eng::Component> phoneControl_;
    int phoneControlWas_ = 0;
    std::string activity_ = "off";
};

} // namespace tools
