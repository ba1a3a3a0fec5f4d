// BlackScreen: the black transition the parking missions raise while they swap the player's
// vehicle. Each activation shows the first frame at once, then steps through the frames every
// 0.06 s of game time; after the fifth frame it holds two seconds and switches itself off.
// A set of any other length leaves the screen up on its last frame, so whoever raised it
// must take it down. Waits count game time: a paused game holds the blackout where it is.
// A frame is a sprite path, or a colour ("#000000c0") for a blackout drawn without art.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"

#include <string>

namespace game {

class BlackScreen : public eng::Behaviour {
  public:
    eng::List<std::string> Black_image; // sprite paths or colours, shown in index order
    int num = 0;                        // the frame shown last, kept across showings

    static void describe(eng::Describe<BlackScreen>& d);
    static constexpr float kFramePace = 0.06f;
    static constexpr float kHold = 2.0f;

    void onEnable() override;
    eng::Sequence black_fun();

  private:
    eng::Ref<eng::Image> image();
    void show(const std::string& frame);
};

} // namespace game
