// PageMotion: the browser's motion sensor. The page hands each devicemotion reading (m/s^2 in
// the device's upright frame, as SDL's accelerometers report) to ap_page_motion; the platform
// passes the latest one on as an SDL_SENSORUPDATE from kPageMotionSensor at the start of the
// next frame, so Input reads it exactly like a phone's own accelerometer. Elsewhere there are
// no readings.
#pragma once

namespace eng {

// No SDL sensor has a negative instance id.
inline constexpr int kPageMotionSensor = -100;

// True once, with the reading, after each new reading.
bool takePageMotion(float out[3]);

} // namespace eng
