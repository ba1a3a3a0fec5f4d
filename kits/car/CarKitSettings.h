// CarKitSettings: the car kit's one settings object, shared by every car and truck the kit
// drives in an engine. It lives in memory only (never in the settings store); a gameplay
// scene's controls reset it when they start. With both steering flags false the kit steers
// with its on-screen left and right buttons.
#pragma once

#include "engine/core/Engine.h"

#include <memory>

namespace kits {

struct CarKitSettings {
    bool useAccelerometerAsSteer = false;
    bool useSteeringWheelAsSteer = true;
    // Tilt steering: full lock at this many g of sideways tilt.
    float tiltFullLockG = 0.45f;

    // The engine's single instance, made on first use.
    static CarKitSettings& of(eng::Engine& engine) {
        if (auto* s = engine.service<CarKitSettings>())
            return *s;
        return engine.addService(std::make_shared<CarKitSettings>());
    }
};

} // namespace kits
