#include "game/vehicles/AeroplaneUserControl4Axis.h"

#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "engine/ui/UiSystem.h"
#include "game/state/Keys.h"

#include <algorithm>

namespace game {

namespace {
// A stick pushed all the way asks what a phone tipped about 30 degrees asks.
constexpr float kStickTilt = 0.5f;
} // namespace

void AeroplaneUserControl4Axis::describe(eng::Describe<AeroplaneUserControl4Axis>& d) {
    d.field("maxRollAngle", &AeroplaneUserControl4Axis::maxRollAngle)
        .field("maxPitchAngle", &AeroplaneUserControl4Axis::maxPitchAngle);
}

void AeroplaneUserControl4Axis::awake() {
    platformCode = eng::Input::platformCode();
    m_Aeroplane = getComponent<kits::FlightModel>();
    if (!m_Aeroplane) log().error("AeroplaneUserControl4Axis on '" + gameObject().path() + "' has no FlightModel to fly");
}

void AeroplaneUserControl4Axis::start() {
    for (const auto& o : engine().scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* slider = o->getComponent<eng::Slider>()) {
            throtleInput = slider;
            return;
        }
    }
    log().error("AeroplaneUserControl4Axis: no slider in the scene to take the throttle from");
}

glm::vec2 AeroplaneUserControl4Axis::mouseAxes() {
    // The axes hold one frame's movement, for every physics step of that frame.
    if (time().frameCount() != sampledFrame_) {
        sampledFrame_ = time().frameCount();
        const auto* input = engine().service<eng::Input>();
        const glm::vec2 now = input ? input->mousePosition() : glm::vec2(0.0f);
        frameAxes_ = mouseSeen_ ? (now - lastMouse_) * kMouseAxisPerPixel : glm::vec2(0.0f);
        // The mouse dragging a widget (the throttle slider) is the hand on that widget, not
        // on the stick: the plane must not bank because the throttle was moved.
        const auto* ui = engine().service<eng::UiSystem>();
        if (ui && ui->pressedBy(kMousePointer))
            frameAxes_ = glm::vec2(0.0f);
        lastMouse_ = now;
        mouseSeen_ = true;
    }
    return frameAxes_;
}

void AeroplaneUserControl4Axis::fixedUpdate() {
    const auto* input = engine().service<eng::Input>();
    if (platformCode != 0) {
        const glm::vec3 tilt = input ? input->tilt() : glm::vec3(0.0f, -1.0f, 0.0f);
        roll = tilt.x;
        pitch = 2.0f * (tilt.y - store().getFloat(keys::TiltAdjustValue));
        m_Throttle = throtleInput ? throtleInput->value() : 0.0f;
    } else {
        const glm::vec2 mouse = mouseAxes();
        roll = 2.0f * mouse.x;
        pitch = 2.0f * mouse.y;
        // The keys while held; otherwise the on-screen slider, where the level shows it,
        // so that the throttle a player set with the mouse holds.
        const float keys = input ? input->axis("Vertical") : 0.0f;
        if (keys != 0.0f)
            m_Throttle = 2.0f * keys;
        else if (throtleInput && throtleInput->gameObject().activeInHierarchy())
            m_Throttle = throtleInput->value();
        else
            m_Throttle = 0.0f;
    }
    // A pad's left stick flies like the tilt (forward pushes the nose down) and its right
    // trigger opens the throttle; the keyboard's axes already take the triggers.
    if (input && input->padCount() > 0) {
        const glm::vec2 stick(input->padAxis("leftx"), input->padAxis("lefty"));
        if (stick != glm::vec2(0.0f)) {
            roll = kStickTilt * stick.x;
            pitch = kStickTilt * stick.y;
        }
        if (platformCode != 0)
            m_Throttle = std::max(m_Throttle, input->padAxis("righttrigger"));
    }
    if (auto* plane = m_Aeroplane.get()) plane->Move(roll, pitch, m_Yaw, m_Throttle, m_AirBrakes);
}

} // namespace game
