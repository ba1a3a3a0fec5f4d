// MenuToast: a brief message over the menu, for what the player asked for and could not get.
// Show() puts the toast's object on screen and takes it away after `seconds` of game time;
// showing it again while it is up starts the time afresh. It blocks no button under it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"

namespace game {

class MenuToast : public eng::Behaviour {
  public:
    static void describe(eng::Describe<MenuToast>& d);

    float seconds = 2.5f;

    void Show();

  private:
    eng::Sequence Hide();
};

} // namespace game
