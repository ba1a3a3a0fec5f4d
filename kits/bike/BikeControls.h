// BikeControls: the motorbike's on-screen controls as one object the game switches on or off
// as a whole: left and right buttons bottom-left, accelerator and brake bottom-right, each
// following its own finger so that steering and a pedal work at once. The set switched on
// last that is still on is the one the bikes read (active()); a set that is off reads as
// untouched.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/ui/HoldButton.h"
#include "kits/car/MirrorLayout.h"

namespace kits {

class BikeControls : public eng::Component {
  public:
    static void describe(eng::Describe<BikeControls>& d);

    eng::Ref<eng::HoldButton> leftButton;
    eng::Ref<eng::HoldButton> rightButton;
    eng::Ref<eng::HoldButton> accelerator;
    eng::Ref<eng::HoldButton> brakePedal;
    float buttonSteerSpeed = 3.0f;
    float buttonReturnSpeed = 5.0f;

    float steer() const { return steer_; } // -1..1, positive right
    float throttle() const;
    float brake() const;

    static BikeControls* active(eng::Engine& engine);

    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    float steer_ = 0.0f;
    ControlsMirror mirror_; // for a left-handed player
};

} // namespace kits
