#include "game/menu/LevelLockScreen.h"

#include "adsdk/VideoNetwork.h"
#include "engine/core/Engine.h"
#include "engine/store/Settings.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsService.h"
#include "game/state/Keys.h"
#include "game/state/Prefs.h"

#include <string>

namespace game {

void LevelLockScreen::start() {
    AdsService::of(engine()).listenForVideos(*this, [this](adsdk::ShowResult r) { videoEnded(r); });
}

void LevelLockScreen::onDestroy() {
    AdsService::of(engine()).stopListening(*this);
}

void LevelLockScreen::videoEnded(adsdk::ShowResult result) {
    // Each screen on its own: one that never had a lock tapped has nothing to open.
    if (result == adsdk::ShowResult::Finished)
        UnLockVideo();
    else if (result == adsdk::ShowResult::Failed)
        VideoUnavailable(); // the player tapped a lock and would otherwise see nothing happen
}

void LevelLockScreen::onEnable() {
    eng::Settings& store = this->store();
    store.setString(keys::video_unlock, values::False);
    const std::string mode = store.getString(keys::Mode);
    if (mode != vehicleClass_)
        return;
    const char* key = progressKey(mode, store.getInt(numberKey_));
    if (!key)
        return;
    // The progress is read again on every pass, as the level buttons open one by one.
    for (int i = 0; i <= store.getInt(key) && i < LevelLock.count(); ++i)
        LevelLock[i]->setActive(false);
}

void LevelLockScreen::onDisable() {
    // A screen torn down with its scene has nothing left to shut.
    if (gameObject().destroyed())
        return;
    for (int i = 0; i < LevelLock.count(); ++i)
        LevelLock[i]->setActive(true);
}

void LevelLockScreen::LockClicked(eng::Ref<eng::GameObject> button) {
    TempButton = button;
    AdsManager::instance(engine())->ShowRewardedVideo_Vireo();
}

void LevelLockScreen::UnLockVideo() {
    if (TempButton)
        TempButton->setActive(false);
}

void LevelLockScreen::VideoUnavailable() {
    // Only the screen the player is looking at speaks; one closed since the tap stays quiet.
    if (NoVideo_toast && gameObject().activeInHierarchy())
        NoVideo_toast->Show();
}

} // namespace game
