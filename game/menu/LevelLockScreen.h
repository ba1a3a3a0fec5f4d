// LevelLockScreen: what the two level selection screens share. Each screen keeps a lock over
// every level button; opening the screen opens the levels its vehicle's progress allows,
// closing it shuts every lock again, and a tapped lock asks for a rewarded video that, once
// watched, opens that one lock for the rest of the visit. The twins differ only in the class
// they serve ("car" or "bike") and the key of the vehicle number. When no video could be shown,
// the screen on display says so in its toast and the lock stays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "game/menu/MenuToast.h"

namespace adsdk {
enum class ShowResult : int;
}

namespace game {

class LevelLockScreen : public eng::Behaviour {
  public:
    eng::List<eng::Ref<eng::GameObject>> LevelLock;
    eng::Ref<eng::GameObject> TempButton;
    eng::Ref<MenuToast> NoVideo_toast; // optional

    // From its start to its end the screen hears how each rewarded video ended.
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void LockClicked(eng::Ref<eng::GameObject> button);
    void UnLockVideo();
    // The video asked for from a lock could not be shown (none loaded, or the network failed).
    void VideoUnavailable();

  protected:
    LevelLockScreen(const char* vehicleClass, const char* numberKey)
        : vehicleClass_(vehicleClass), numberKey_(numberKey) {}

    template <class D> static void describeBase(eng::Describe<D>& d) {
        using Locks = eng::List<eng::Ref<eng::GameObject>>;
        d.field("LevelLock", static_cast<Locks D::*>(&LevelLockScreen::LevelLock))
            .field("TempButton",
                   static_cast<eng::Ref<eng::GameObject> D::*>(&LevelLockScreen::TempButton))
            .op("LockClicked",
                static_cast<void (D::*)(eng::Ref<eng::GameObject>)>(&LevelLockScreen::LockClicked))
            .field("NoVideo_toast",
                   static_cast<eng::Ref<MenuToast> D::*>(&LevelLockScreen::NoVideo_toast))
            .op("UnLockVideo", static_cast<void (D::*)()>(&LevelLockScreen::UnLockVideo))
            .op("VideoUnavailable", static_cast<void (D::*)()>(&LevelLockScreen::VideoUnavailable));
    }

  private:
    // A finished video opens the remembered lock; a failed one says that none came.
    void videoEnded(adsdk::ShowResult result);
    const char* vehicleClass_;
    const char* numberKey_;
};

} // namespace game
