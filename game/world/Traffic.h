// Traffic: puts the level's traffic on the airport roads when the scene starts, one copy of
// each template at the template's own place, in list order. Level 6, at the port, has none.
// The copies drive themselves (their templates carry their movers) and live with the scene.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/List.h"
#include "engine/core/Registry.h"

namespace game {

class Traffic : public eng::Behaviour {
public:
    eng::List<eng::Ref<eng::GameObject>> My_traffic; // templates

    static void describe(eng::Describe<Traffic>& d);
    static constexpr int kQuietLevel = 6;

    void start() override;
};

} // namespace game
