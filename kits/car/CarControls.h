// CarControls: the car kit's on-screen driving controls as one object (usually a Canvas) that
// the game switches on or off as a whole. It holds the widgets: the steering wheel or the
// left and right buttons in the bottom-left corner, the accelerator and brake pedals and the
// handbrake in the bottom-right one. Each widget follows its own finger, so steering and a
// pedal work at once.
// Which steering shows follows the car kit settings every frame: the wheel when the
// steering-wheel flag is set, nothing (tilt) when the accelerometer flag is set, the left and
// right buttons when neither is.
// The set that was enabled last and is still enabled is the one the cars read (active()); a
// set that is switched off reads as untouched, so no pedal stays pressed behind it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/ui/HoldButton.h"
#include "kits/car/MirrorLayout.h"
#include "kits/car/SteeringWheel.h"

namespace kits {

class CarControls : public eng::Component {
  public:
    static void describe(eng::Describe<CarControls>& d);

    eng::Ref<SteeringWheel> steeringWheel;
    eng::Ref<eng::HoldButton> leftButton;
    eng::Ref<eng::HoldButton> rightButton;
    eng::Ref<eng::HoldButton> accelerator;
    eng::Ref<eng::HoldButton> brakePedal;
    eng::Ref<eng::HoldButton> handbrake;
    // Shown or hidden with the steering scheme (each may be empty).
    eng::Ref<eng::GameObject> wheelGroup;
    eng::Ref<eng::GameObject> buttonGroup;
    // How fast the left/right buttons swing the steering to full lock, and back once let go.
    float buttonSteerSpeed = 3.0f; // per second
    float buttonReturnSpeed = 5.0f;

    // -1..1, positive right, from whichever on-screen steering the settings choose (tilt is
    // the driver's business, so 0 then).
    float steer() const;
    // The steering the car takes in the end (keys and a pad included), shown on the wheel.
    void showSteer(float steer);
    float throttle() const;
    float brake() const;
    bool handbrakeHeld() const;

    // The set the cars of this engine read, or nullptr.
    static CarControls* active(eng::Engine& engine);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void showScheme();
    float buttonSteer_ = 0.0f;
    ControlsMirror mirror_; // for a left-handed player
};

} // namespace kits
