// ObjectiveLine: the one line of the objective that stays on the heads-up display once the
// banner has gone. It shows the part of the objective for the stage being played: the first
// sentence, and on a two-stage level, once the parking zone has raised its second-stage flag,
// the rest ("Then take the second car ..."), each cut to fit one line.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class ObjectiveLine : public eng::Behaviour {
  public:
    eng::Ref<eng::Text> line;

    static void describe(eng::Describe<ObjectiveLine>& d);
    void update() override;

    // Takes the level's objective and shows its line for the stage under way.
    void show(const std::string& objective);
    // Whether a parking zone of the scene has moved on to its second target.
    static bool secondStage(eng::Engine& engine);

  private:
    std::string first_, second_;
    void refresh();
};

} // namespace game
