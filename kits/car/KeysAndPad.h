// The keyboard and a plugged-in pad as every kit takes them (car, truck, motorbike, and
// their cameras), so that the same keys do the same everywhere.
// - keysAndPad(): what they make of the on-screen controls' steering and pedals. Both come
//   through the input's "Horizontal" and "Vertical" axes: the steering keys swing the wheel
//   over smoothly and take over the screen's steering while held (scaled by the player's
//   keyboard sensitivity); the pedal keys are on or off and add to the screen's pedals. They
//   count on a keyboard device (useKeyboard) and, on any device, while a pad is plugged in;
//   otherwise, or without input, nothing changes and the answer is false.
// - changeViewPressed(): the camera's own key or the pad's Y button.
#pragma once

#include "engine/input/Input.h"
#include "kits/DrivingPrefs.h"

#include <string>

namespace kits {

bool keysAndPad(const eng::Input* input, bool useKeyboard, const DrivingPrefs& prefs, float& steer,
                float& throttle, float& brake);

// The camera's change-view key (none when empty) or the pad's Y button went down this frame.
bool changeViewPressed(const eng::Input* input, const std::string& key);

} // namespace kits
