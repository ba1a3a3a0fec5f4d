// keysAndPad: what the keyboard and a plugged-in pad make of the on-screen controls' steering
// and pedals, for every kit driven with them (car, truck, motorbike). Both come through the
// input's "Horizontal" and "Vertical" axes: the steering keys swing the wheel over smoothly
// and take over the screen's steering while held (scaled by the player's keyboard
// sensitivity); the pedal keys are on or off and add to the screen's pedals.
// They count on a keyboard device (useKeyboard) and, on any device, while a pad is plugged in;
// otherwise, or without input, nothing changes and the answer is false.
#pragma once

#include "engine/input/Input.h"
#include "kits/DrivingPrefs.h"

namespace kits {

bool keysAndPad(const eng::Input* input, bool useKeyboard, const DrivingPrefs& prefs, float& steer,
                float& throttle, float& brake);

} // namespace kits
