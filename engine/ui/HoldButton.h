// HoldButton: an on-screen pedal or steering button. held() is true while any pointer that
// pressed it stays down, wherever that pointer has moved since; onPress and onRelease (both
// optional) run when the first pointer comes and when the last one goes.
#pragma once

#include "engine/core/OpBinding.h"
#include "engine/ui/Selectable.h"

namespace eng {

class HoldButton : public Selectable {
  public:
    static void describe(Describe<HoldButton>& d);

    OpBinding onPress;
    OpBinding onRelease;

  protected:
    void onPressed(int id, glm::vec2 pixel, const UiNode& node) override;
    void onLetGo() override;
};

} // namespace eng
