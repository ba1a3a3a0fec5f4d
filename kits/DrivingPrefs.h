// DrivingPrefs: the player's own feel for the driving controls, shared by the car and bike
// kits of an engine: how hard each steering scheme turns (1 is the kit's own response), how far
// back the chase cameras follow, and whether the on-screen controls are mirrored for a left-handed
// player (pedals on the left, steering on the right). It lives in memory; the game fills it from
// its stored settings.
#pragma once

#include "engine/core/Engine.h"

#include <algorithm>
#include <memory>

namespace kits {

struct DrivingPrefs {
    float keyboardSteer = 1.0f;
    float wheelSteer = 1.0f;
    float tiltSteer = 1.0f;
    // The chase cameras' follow distance is multiplied by this.
    float cameraDistance = 1.0f;
    bool leftHanded = false;

    // A steering input scaled by a sensitivity, kept to full lock.
    static float scaled(float steer, float sensitivity) {
        return std::clamp(steer * sensitivity, -1.0f, 1.0f);
    }

    // The engine's single instance, made on first use.
    static DrivingPrefs& of(eng::Engine& engine) {
        if (auto* p = engine.service<DrivingPrefs>())
            return *p;
        return engine.addService(std::make_shared<DrivingPrefs>());
    }
};

} // namespace kits
