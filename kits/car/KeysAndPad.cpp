/*
 * Merges the input axes into steering and pedal values the caller has already filled in, so those
 * must be set beforehand.
 */
#include "kits/car/KeysAndPad.h"

#include <algorithm>
#include <cmath>

namespace kits {

bool keysAndPad(const eng::Input* input, bool useKeyboard, const DrivingPrefs& prefs, float& steer,
                float& throttle, float& brake) {
    if (!input || (!useKeyboard && input->padCount() == 0))
        return false;
    float h = input->axis("Horizontal");
    float v = input->axisRaw("Vertical");
    if (std::fabs(h) > 0.01f)
        steer = DrivingPrefs::scaled(h, prefs.keyboardSteer);
    // One signed axis feeds both pedals and the stronger demand wins: v = -1 leaves throttle 0.3
    // alone and raises brake to 1.
    throttle = std::max(throttle, v);
    brake = std::max(brake, -v);
    return true;
}

bool changeViewPressed(const eng::Input* input, const std::string& key) {
    return input && ((!key.empty() && input->keyDown(key)) || input->keyDown("pad y"));
}

} // namespace kits
