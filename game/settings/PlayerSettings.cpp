/*
 * Carries the player's settings between the settings store, a PlayerSettings value and the running
 * engine. Loading pulls stored numbers into range, saving writes the fields that differ from an
 * earlier copy, and applying turns percentages into the factors that audio, renderer, fonts and
 * driving kit take. The settings_saved flag links the two store functions: until a save has set
 * it, loading ignores the stored fields and returns the defaults.
 */
#include "game/settings/PlayerSettings.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/store/Settings.h"
#include "engine/ui/UiSystem.h"
#include "game/state/Keys.h"
#include "game/state/Prefs.h"
#include "kits/DrivingPrefs.h"

#include <algorithm>

namespace game {

namespace {

// Starts from the first choice and replaces it on a strictly smaller distance, so a tie keeps the
// earlier entry: with choices 30 and 60, the value 45 gives 30.
template <std::size_t N> int nearestOf(const int (&choices)[N], int value) {
    int best = choices[0];
    for (int c : choices)
        if (std::abs(c - value) < std::abs(best - value))
            best = c;
    return best;
}

} // namespace

PlayerSettings loadPlayerSettings(const eng::Settings& store) {
    PlayerSettings s;
    // Before a first save the defaults must stand; reading on would overwrite them with results
    // for keys that were never written.
    if (!isTrue(store, keys::settings_saved))
        return s;
    s.musicVolume = std::clamp(store.getInt(keys::music_volume), 0, 100);
    s.effectsVolume = std::clamp(store.getInt(keys::effects_volume), 0, 100);
    s.musicMute = isTrue(store, keys::music_mute);
    s.effectsMute = isTrue(store, keys::effects_mute);
    s.steerKeyboard = std::clamp(store.getInt(keys::steer_keyboard), 50, 200);
    s.steerWheel = std::clamp(store.getInt(keys::steer_wheel), 50, 200);
    s.steerTilt = std::clamp(store.getInt(keys::steer_tilt), 50, 200);
    s.cameraDistance = std::clamp(store.getInt(keys::camera_distance), 70, 150);
    s.shadows = isTrue(store, keys::shadows);
    // Snapped rather than clamped, because a number between two listed sizes is not a valid
    // choice.
    s.shadowSize = nearestOf(kShadowSizes, store.getInt(keys::shadow_size));
    s.renderScale = std::clamp(store.getInt(keys::render_scale), 50, 100);
    s.frameCap = nearestOf(kFrameCaps, store.getInt(keys::frame_cap));
    s.leftHanded = isTrue(store, keys::left_handed);
    // Two sizes exist, split at their midpoint of 112.5: a stored 112 loads as 100, 113 as 125.
    s.textSize = store.getInt(keys::text_size) >= 113 ? 125 : 100;
    return s;
}

void savePlayerSettings(eng::Settings& store, const PlayerSettings& s,
                        const PlayerSettings* before) {
    // Each write is a synced commit: only what changed goes to the disk.
    const auto changed = [&](auto PlayerSettings::*field) {
        // A null `before` counts each field as changed and so writes them all. Otherwise `before`
        // has to match what the store holds, or a differing field is skipped.
        return !before || before->*field != s.*field;
    };
    const auto putInt = [&](const char* key, int PlayerSettings::*field) {
        if (changed(field))
            store.setInt(key, s.*field);
    };
    const auto putFlag = [&](const char* key, bool PlayerSettings::*field) {
        if (changed(field))
            setFlag(store, key, s.*field);
    };
    putInt(keys::music_volume, &PlayerSettings::musicVolume);
    putInt(keys::effects_volume, &PlayerSettings::effectsVolume);
    putFlag(keys::music_mute, &PlayerSettings::musicMute);
    putFlag(keys::effects_mute, &PlayerSettings::effectsMute);
    putInt(keys::steer_keyboard, &PlayerSettings::steerKeyboard);
    putInt(keys::steer_wheel, &PlayerSettings::steerWheel);
    putInt(keys::steer_tilt, &PlayerSettings::steerTilt);
    putInt(keys::camera_distance, &PlayerSettings::cameraDistance);
    putFlag(keys::shadows, &PlayerSettings::shadows);
    putInt(keys::shadow_size, &PlayerSettings::shadowSize);
    putInt(keys::render_scale, &PlayerSettings::renderScale);
    putInt(keys::frame_cap, &PlayerSettings::frameCap);
    putFlag(keys::left_handed, &PlayerSettings::leftHanded);
    putInt(keys::text_size, &PlayerSettings::textSize);
    // Set last, so a first save cut short still loads as defaults instead of a half-written mix.
    if (!isTrue(store, keys::settings_saved))
        setFlag(store, keys::settings_saved, true);
}

void applyPlayerSettings(eng::Engine& engine, const PlayerSettings& s) {
    // A service the engine lacks is passed over, and the remaining settings still apply.
    if (auto* audio = engine.service<eng::Audio>()) {
        audio->setGroupVolume(eng::AudioGroup::Music, float(s.musicVolume) / 100.0f);
        audio->setGroupMuted(eng::AudioGroup::Music, s.musicMute);
        audio->setGroupVolume(eng::AudioGroup::Effects, float(s.effectsVolume) / 100.0f);
        audio->setGroupMuted(eng::AudioGroup::Effects, s.effectsMute);
    }
    if (auto* renderer = engine.service<eng::Renderer>()) {
        // Shadows off is passed as size 0, while s.shadowSize keeps the player's choice for when
        // they return.
        renderer->setShadowMapSize(s.shadows ? s.shadowSize : 0);
        renderer->setRenderScale(float(s.renderScale) / 100.0f);
    }
    if (auto* platform = engine.service<eng::Platform>())
        platform->setFrameRateCap(s.frameCap);
    if (auto* ui = engine.service<eng::UiSystem>())
        ui->fonts().setTextScale(float(s.textSize) / 100.0f);
    // Held by reference, so the assignments below change the engine's own preferences; a
    // steerWheel of 150 becomes a factor of 1.5.
    kits::DrivingPrefs& driving = kits::DrivingPrefs::of(engine);
    driving.keyboardSteer = float(s.steerKeyboard) / 100.0f;
    driving.wheelSteer = float(s.steerWheel) / 100.0f;
    driving.tiltSteer = float(s.steerTilt) / 100.0f;
    driving.cameraDistance = float(s.cameraDistance) / 100.0f;
    driving.leftHanded = s.leftHanded;
}

void applyStoredPlayerSettings(eng::Engine& engine) {
    // The check comes first because settings() is called just when a store exists; without one,
    // nothing is applied.
    if (engine.hasSettings())
        applyPlayerSettings(engine, loadPlayerSettings(engine.settings()));
}

} // namespace game
