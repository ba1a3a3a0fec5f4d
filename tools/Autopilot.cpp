/*
 * Plays the game in place of a person: each frame it finds a vehicle and a target volume, plans a
 * way there and feeds the controls. beginFrame leads and hands over to driveRoad, which follows a
 * road graph, or to flyPlane, which steers by tilt and throttle slider. Decisions reach the game
 * through keys, touch or tilt, directly or by way of a model of human hands. The plan is kept
 * between frames in planned_ and target_, and the scene hooks drop whatever belongs to a scene
 * that is going away.
 */
#include "tools/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "engine/ui/Slider.h"
#include "game/state/Keys.h"
#include "game/vehicles/AeroplaneUserControl4Axis.h"
#include "kits/car/CarDriverInput.h"
#include "kits/plane/FlightModel.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tools {

namespace {

// A phone held as one does when sitting: its top tipped back by 45 degrees. Any gameplay
// scene that loads while the bot plays calibrates level flight from this.
constexpr glm::vec3 kRestTilt{0.0f, -0.7071f, -0.7071f};
constexpr float kLookAgain = 0.25f;  // s between searches for a vehicle or a volume
constexpr float kTargetMoved = 0.5f; // m: the volume has gone elsewhere; plan again
// Written to the plane control's platformCode so that it reads the tilt.
constexpr int kPhoneBranch = 1;

const char* flightPhase(AutopilotFlight::Phase phase) {
    switch (phase) {
    case AutopilotFlight::Phase::TakeOff:
        return "flying: take-off";
    case AutopilotFlight::Phase::Climb:
        return "flying: climb";
    case AutopilotFlight::Phase::Circuit:
        return "flying: circuit";
    case AutopilotFlight::Phase::Approach:
        return "flying: approach";
    case AutopilotFlight::Phase::Flare:
        return "flying: flare";
    case AutopilotFlight::Phase::Rollout:
        return "flying: rollout";
    case AutopilotFlight::Phase::Stopped:
        return "flying: stopped";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new phase lacks its text.
    return "flying";
}

const char* roadState(AutopilotDriver::State state) {
    switch (state) {
    case AutopilotDriver::State::Driving:
        return "driving";
    case AutopilotDriver::State::Yielding:
        return "giving way";
    case AutopilotDriver::State::Arriving:
        return "parking";
    case AutopilotDriver::State::Holding:
        return "holding";
    case AutopilotDriver::State::Reversing:
        return "backing out";
    }
    return "driving";
}

std::string metres(float m) {
    std::ostringstream out;
    out << static_cast<int>(std::lround(m)) << " m";
    return out.str();
}

} // namespace

// The later members read options_ because the parameter has been moved from by then; options_ must
// therefore be declared before them. handsActing_ starts equal to hands_, so the first frame sees
// no change of hands.
Autopilot::Autopilot(Options options)
    : options_(std::move(options)), enabled_(options_.enabled), hands_(options_.hands),
      handsActing_(options_.hands) {}

// Leaves out untouched when the word is unknown. 'off' counts as unknown here, since it names no
// kind of hands.
bool Autopilot::parseHands(const std::string& text, Hands& out) {
    if (text == "on")
        out = Hands::Bot;
    else if (text == "human")
        out = Hands::Keys;
    else if (text == "human-touch")
        out = Hands::Touch;
    else
        return false;
    return true;
}

// Releases keys and touch alike, whichever was in use, and forgets what the human model had under
// way.
void Autopilot::handsOff(eng::Input& input) {
    keys_.release(input);
    touch_.release(input);
    human_.reset();
}

void Autopilot::say(eng::Engine& engine, const std::string& activity) {
    // Callers report their state each frame; only a change gets through to the log. Clearing
    // activity_ makes the next report come out even if it is the same.
    if (activity == activity_)
        return;
    activity_ = activity;
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << "autopilot: " << activity << " (t=" << engine.time().time() << " s)";
    engine.log().info(out.str());
}

bool Autopilot::ensureGraph(eng::Engine& engine) {
    if (!graphTried_) {
        // Set before the attempt, so a file that cannot be loaded is tried and logged once, not
        // each frame.
        graphTried_ = true;
        std::string why;
        graphOk_ = graph_.load(options_.roadGraphFile, why);
        if (!graphOk_)
            engine.log().error("autopilot: " + why);
    }
    // Once for each loaded scene, and only when a road vehicle first needs the graph. Until then
    // the request stays pending.
    if (graphOk_ && adoptPending_) {
        graph_.adoptScene(engine);
        adoptPending_ = false;
    }
    return graphOk_;
}

void Autopilot::restTilt(eng::Input& input) {
    keys_.tilt(input, kRestTilt);
}

// For switching off while the scene lives on, so what was changed has to be put back: the tilt is
// withdrawn and the plane's control gets its old platformCode.
void Autopilot::letGo(eng::Engine& engine) {
    if (eng::Input* input = engine.service<eng::Input>()) {
        handsOff(*input);
        keys_.untilt(*input);
    }
    // The downcast relies on flyPlane being the only place that fills this handle. The value must
    // be restored before the handle is cleared below.
    if (auto* control = static_cast<game::AeroplaneUserControl4Axis*>(phoneControl_.get()))
        control->platformCode = phoneControlWas_;
    phoneControl_ = nullptr;
    vehicle_ = AutopilotVehicle{};
    traffic_.clear();
    planned_ = false;
    // Lets the next search start at once instead of waiting out the interval.
    nextLook_ = 0.0;
}

// Unlike letGo, this restores no platformCode and leaves the tilt as it is, so a scene that loads
// next still finds the phone being held.
void Autopilot::sceneUnloading(eng::Engine& engine) {
    if (!active_)
        return;
    if (eng::Input* input = engine.service<eng::Input>())
        handsOff(*input);
    phoneControl_ = nullptr;
    vehicle_ = AutopilotVehicle{};
    traffic_.clear();
    planned_ = false;
    nextLook_ = 0.0;
}

void Autopilot::sceneLoaded(eng::Engine& engine) {
    // Noted even while the bot is off, so switching it on in the middle of a scene finds the graph
    // request and the help card ready.
    adoptPending_ = true;
    helpCard_ = engine.scene().find("HudCanvas/Help/Help_card");
}

void Autopilot::beginFrame(eng::Engine& engine) {
    eng::Input* input = engine.service<eng::Input>();
    if (!enabled_) {
        if (active_) {
            letGo(engine);
            active_ = false;
            say(engine, "off");
        }
        return;
    }
    if (!input)
        return;
    if (!active_) {
        active_ = true;
        say(engine, "on");
    }
    if (hands_ != handsActing_) {
        handsOff(*input);
        handsActing_ = hands_;
        // A road way is laid out again for the new hands; a flight goes on as it was.
        if (vehicle_.kind() != AutopilotVehicle::Kind::Plane)
            planned_ = false;
    }
    // The driver is told how late its decisions will take effect: not at all for the bot, by the
    // reaction time for human hands.
    driver_.setReaction(handsActing_ == Hands::Bot ? 0.0f : human_.reaction());
    // The help card of a first level holds the game until it is closed; the bot closes it
    // with the key a player would use.
    if (eng::GameObject* card = helpCard_.get(); card && card->activeInHierarchy()) {
        // Press and release go in together, so no key is left down when the method returns early.
        input->injectKey("return", true);
        input->injectKey("return", false);
        say(engine, "closing the help card");
        return;
    }
    // Tested only after the help card: if the card stops the clock, an earlier return here would
    // leave it open for good.
    const float dt = engine.time().deltaTime();
    if (dt <= 0.0f)
        return; // paused: hands stay where they are
    const double now = engine.time().time();

    if (!vehicle_.alive()) {
        // True on the frame the vehicle is lost, not on the waiting frames after it, so hands are
        // let go once.
        if (vehicle_.object() || planned_) {
            handsOff(*input);
            vehicle_ = AutopilotVehicle{};
            planned_ = false;
        }
        restTilt(*input);
        if (now < nextLook_)
            return;
        // Game time: at 60 frames a second this makes one search in about fifteen frames.
        nextLook_ = now + kLookAgain;
        vehicle_ = AutopilotVehicle::find(engine);
        if (!vehicle_.alive()) {
            say(engine, "waiting for a vehicle");
            return;
        }
    }

    // The target is looked up anew each frame, so one that moves or is replaced is noticed. A
    // finder given in the options takes the place of the live zone.
    eng::GameObject* holder =
        options_.findTarget ? options_.findTarget(engine) : AutopilotTarget::liveZone(engine);
    AutopilotBox box;
    if (!holder || !AutopilotTarget::volumeOf(*holder, box)) {
        // The plan is kept: if the volume comes back where it was, the vehicle goes on along the
        // same way.
        handsOff(*input);
        say(engine, "waiting for a parking point");
        return;
    }
    if (vehicle_.kind() == AutopilotVehicle::Kind::Plane)
        flyPlane(engine, *input, box, dt);
    else
        driveRoad(engine, *input, box, dt);
}

void Autopilot::driveRoad(eng::Engine& engine, eng::Input& input, const AutopilotBox& box,
                          float dt) {
    restTilt(input);
    if (!ensureGraph(engine)) {
        handsOff(input);
        say(engine, "no road graph");
        return;
    }
    // target_ changes only together with a plan, so small shifts are measured from the planned
    // place and add up until they pass kTargetMoved.
    if (!planned_ || !box.sameAs(target_, kTargetMoved)) {
        target_ = box;
        std::string why;
        // On failure planned_ stays false and the next frame tries again; say keeps the repeated
        // message out of the log.
        planned_ = driver_.plan(graph_, vehicle_, box, why);
        if (!planned_) {
            handsOff(input);
            say(engine, "no way to the parking point: " + why);
            return;
        }
        std::string nodes;
        for (int n : driver_.route())
            nodes += (nodes.empty() ? "" : " ") + graph_.names[n];
        activity_.clear(); // a new way is news even if the state reads the same
        engine.log().info("autopilot: " + vehicle_.object()->name() + " to the parking point by " +
                          nodes + ", " + metres(driver_.path().length()));
    }
    // Comes before drive, which decides on this frame's traffic.
    traffic_.refresh(engine);
    const AutopilotControls c = driver_.drive(vehicle_, traffic_, box, dt);
    // Stays empty when the vehicle has no CarDriverInput.
    std::string handbrake;
    if (const eng::GameObject* o = vehicle_.object())
        if (const auto* driverInput = o->getComponent<kits::CarDriverInput>())
            handbrake = driverInput->handbrakeKey;
    const double now = engine.time().time();
    switch (handsActing_) {
    case Hands::Bot:
        keys_.apply(input, c, engine.time().unscaledDeltaTime(), handbrake);
        break;
    case Hands::Keys:
        // The human model gets the axis as the game reads it now, so it can set the decided
        // steering against what its presses have achieved so far.
        keys_.press(input, human_.road(now, c, input.axis("Horizontal")), handbrake);
        break;
    case Hands::Touch: {
        const bool wheel = touch_.wheelShown(engine);
        // The last argument is true when no steering wheel is on the screen.
        const AutopilotPress p = human_.road(now, c, touch_.steerAxis(engine), !wheel);
        touch_.apply(engine, input, p, human_.seenSteer(), dt);
        break;
    }
    }
    say(engine, roadState(driver_.state()));
}

void Autopilot::flyPlane(eng::Engine& engine, eng::Input& input, const AutopilotBox& box,
                         float dt) {
    // A plane is steered by tilt and slider alone, so keys held from before must come up.
    keys_.release(input);
    auto* control = vehicle_.planeControl();
    if (!control)
        return;
    // Once per control. On a second pass the saved value would be kPhoneBranch itself and the
    // original would be lost.
    if (phoneControl_.get() != control) {
        // The tilt is the phone's; on the desktop the control would read the mouse instead.
        phoneControl_ = control;
        phoneControlWas_ = control->platformCode;
        control->platformCode = kPhoneBranch;
    }
    if (!planned_ || !box.sameAs(target_, kTargetMoved)) {
        target_ = box;
        planned_ = flight_.plan(vehicle_, box);
        // Takes the present count as the base, so touchdowns from before this plan are not
        // announced.
        touchdowns_ = vehicle_.plane() ? vehicle_.plane()->touchdowns() : 0;
        engine.log().info("autopilot: flying " + vehicle_.object()->name() +
                          " to the landing strip, circuit " + metres(flight_.circuit().length()));
    }
    const AutopilotFlight::Stick stick = flight_.fly(vehicle_, dt);
    // A higher count means a touchdown since the last look; its details are those of the latest
    // one.
    if (const kits::FlightModel* fm = vehicle_.plane(); fm && fm->touchdowns() > touchdowns_) {
        touchdowns_ = fm->touchdowns();
        std::ostringstream out;
        out.setf(std::ios::fixed);
        out.precision(2);
        out << "autopilot: touchdown at " << fm->lastTouchdown().descentRate << " m/s sink, "
            << fm->lastTouchdown().speed << " m/s"
            << (fm->lastTouchdown().landing ? ", a landing" : ", too hard");
        engine.log().info(out.str());
    }
    const float level =
        engine.hasSettings() ? engine.settings().getFloat(keys::TiltAdjustValue) : kRestTilt.y;
    // The control reads pitch as twice the tilt away from the calibrated level.
    glm::vec3 g(stick.roll, level + 0.5f * stick.pitch, 0.0f);
    // Completes the tilt to length 1. With roll 0, level -0.7071 and pitch 0.2, y is -0.6071 and z
    // becomes about -0.795. The max keeps the root real when x and y alone already exceed length
    // 1.
    g.z = -std::sqrt(std::max(0.0f, 1.0f - g.x * g.x - g.y * g.y));
    eng::Slider* slider = control->throtleInput.get();
    float throttle = slider ? std::clamp(stick.throttle, slider->minValue(), slider->maxValue())
                            : stick.throttle;
    if (handsActing_ != Hands::Bot) {
        const AutopilotHuman::Phone decided{g, throttle};
        // The phone in its rest position with the slider where it stands now.
        const AutopilotHuman::Phone resting{kRestTilt, slider ? slider->value() : 0.0f};
        const AutopilotHuman::Phone held =
            human_.phone(engine.time().time(), decided, resting,
                         slider ? slider->maxValue() - slider->minValue() : 1.0f);
        g = held.tilt;
        throttle = held.throttle;
    }
    // Tilt and throttle are applied last, after human hands may have replaced the decided values.
    keys_.tilt(input, g);
    if (slider)
        slider->setValue(throttle);
    say(engine, flightPhase(flight_.phase()));
}

} // namespace tools
