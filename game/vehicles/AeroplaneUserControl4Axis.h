// AeroplaneUserControl4Axis: flies the cargo plane from the phone's tilt and the on-screen
// throttle slider. Every physics step it hands the flight model roll (the sideways tilt as
// read), pitch (twice the tilt away from the calibrated level flight, "TiltAdjustValue") and
// the slider's throttle; yaw stays 0 and the air brakes off. On the development desktop the
// mouse stands in for the tilt (its movement, as mouse axes go, but not while it drags a
// widget) and the throttle is the up/down keys while they are held, or else the slider where
// it is shown. A plane without its flight model, or a scene without a slider, is reported once.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "kits/plane/FlightModel.h"

#include <glm/glm.hpp>

namespace game {

class AeroplaneUserControl4Axis : public eng::Behaviour {
public:
    eng::Ref<kits::FlightModel> m_Aeroplane; // the flight model of this object, found when made
    eng::Ref<eng::Slider> throtleInput;      // the first slider shown in the scene at start
    float roll = 0.0f;
    float pitch = 0.0f;
    float m_Throttle = 0.0f;
    float m_Yaw = 0.0f;
    bool m_AirBrakes = false;
    float maxRollAngle = 80.0f;  // kept for the scene editor; the flight model sets the limits
    float maxPitchAngle = 80.0f;
    // Which branch flies: 0 is the development desktop, anything else a phone.
    int platformCode = 0;

    static void describe(eng::Describe<AeroplaneUserControl4Axis>& d);
    // Per pixel of mouse movement in a frame, as the mouse axes count it.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr int kMousePointer = 0;

    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    glm::vec2 mouseAxes();
    glm::vec2 lastMouse_{0.0f};
    glm::vec2 frameAxes_{0.0f};
    long long sampledFrame_ = -1;
    bool mouseSeen_ = false;
};

} // namespace game
