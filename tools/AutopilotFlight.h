// AutopilotFlight: the bot as the cargo plane's pilot, with the phone's tilt and the throttle
// slider as its only controls. From the stand it rolls along its heading at full throttle,
// rotates at flying speed and climbs out; it flies a circuit of straight legs and wide,
// gentle turns round to the landing line, which runs along the landing volume's length and
// ends in the volume; it holds a shallow glide slope down that line to a touchdown short of
// the volume, flares so that the wheels meet the ground at well under the landing sink rate,
// and closes the throttle to let the brakes and spoilers roll it through the volume to a
// stop. Sideways it steers by pursuing a point ahead on the circuit (banking in the air, the
// nose wheel on the ground); up and down it asks the flight model for a flight path angle.
#pragma once

#include "tools/AutopilotPath.h"
#include "tools/AutopilotTarget.h"
#include "tools/AutopilotVehicle.h"

namespace tools {

class AutopilotFlight {
  public:
    enum class Phase { TakeOff, Climb, Circuit, Approach, Flare, Rollout, Stopped };

    // What the pilot's hands do: roll and pitch as the tilt control passes them on to the
    // flight model (before its dead zone and gain; pitch > 0 is nose down), and the throttle.
    struct Stick {
        float roll = 0.0f;
        float pitch = 0.0f;
        float throttle = 0.0f;
    };

    struct Tuning {
        float cruiseHeight = 80.0f; // m above the ground the plane started on
        float rotateSpeed = 42.0f;  // m/s
        float climbAngle = 7.0f;    // degrees
        float circuitSpeed = 48.0f; // m/s
        float approachSpeed = 45.0f;
        float glideSlope = 3.0f;      // degrees
        float finalLength = 800.0f;   // m of straight final
        float turnRadius = 350.0f;    // m
        float touchdownShort = 80.0f; // m before the volume's near end
        float flareHeight = 7.0f;     // m
    };

    // The circuit from where the plane stands to the landing volume.
    bool plan(const AutopilotVehicle& plane, const AutopilotBox& landing);
    Stick fly(const AutopilotVehicle& plane, float dt);

    Phase phase() const { return phase_; }
    const AutopilotPath& circuit() const { return path_; }
    float progress() const { return s_; }
    // The height the plan asks for at arc length s of the circuit, above the start's ground.
    float heightAt(float s) const;

    // The raw tilt reading that makes the flight model take `command` (-1..1) through its
    // dead zone and gain.
    static float rawFor(float command, float deadZone, float gain);

  private:
    float pursuitBank(const AutopilotVehicle& plane, float lookahead) const;
    float groundSteer(const AutopilotVehicle& plane) const;

    Tuning tuning_;
    AutopilotPath path_;
    float s_ = 0.0f;
    float touchdownAt_ = 0.0f; // arc length of the touchdown point
    float groundY_ = 0.0f;
    float throttle_ = 1.0f;
    float airborneFor_ = 0.0f;
    Phase phase_ = Phase::TakeOff;
};

} // namespace tools
