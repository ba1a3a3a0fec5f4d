// Plane_destroy: on every airport plane. Twenty seconds of game time after the plane starts
// it is removed and the last started Plane_Fly brings out a fresh one at the template's
// place, which starts the next twenty seconds. With no Plane_Fly about the plane just goes.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace game {

class Plane_destroy : public eng::Behaviour {
public:
    static constexpr float kLife = 20.0f;

    void start() override;
    eng::Sequence Plane_wait();
};

} // namespace game
