/*
 * Runs the settings panel around one in-memory PlayerSettings value that starts from the store
 * each time the panel is enabled. A slider or button operation edits one field of that value and
 * then goes through change, which saves what differs, applies the result to the engine and redraws
 * the widgets from it. A second copy, written_, records what the store is known to hold, so later
 * changes write only differences. Calibrate stands apart: it stores the tilt reading under its own
 * key and touches neither copy.
 */
#include "game/settings/SettingsPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "game/state/Keys.h"
#include "game/state/Prefs.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Rounds to the nearest whole number before clamping, so 62.5 becomes 63, and 204.0 with limits 50
// and 200 becomes 200.
int percent(float v, int lo, int hi) {
    return std::clamp(int(std::lround(v)), lo, hi);
}

// A label that is not wired up is skipped, so a layout may leave out any of them.
void say(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.get())
        t->text = text;
}

// Sets the slider without notifying: refresh runs inside the operations that sliders call, and a
// notification from here would lead back into the same setter.
void show(const eng::Ref<eng::Slider>& slider, int value) {
    if (eng::Slider* s = slider.get())
        s->setValueWithoutNotify(float(value));
}

std::string pc(int v) {
    return std::to_string(v) + " %";
}

// Steps to the entry after the current one, wrapping through the modulo: with the shadow sizes,
// 768 is at index 1 and gives 1024, while 2048 is at index 3 and (3 + 1) % 4 gives 512.
template <std::size_t N> int nextOf(const int (&choices)[N], int value) {
    for (std::size_t i = 0; i < N; ++i)
        if (choices[i] == value)
            return choices[(i + 1) % N];
    // A value that is not in the list restarts the cycle at its first entry.
    return choices[0];
}

} // namespace

// Binds the public widgets and operations to their names. Toggle and Cycle serve several buttons
// each, told apart by the string argument, while change and refresh stay internal.
void SettingsPanel::describe(eng::Describe<SettingsPanel>& d) {
    d.field("music_volume", &SettingsPanel::music_volume)
        .field("effects_volume", &SettingsPanel::effects_volume)
        .field("steer_keyboard", &SettingsPanel::steer_keyboard)
        .field("steer_wheel", &SettingsPanel::steer_wheel)
        .field("steer_tilt", &SettingsPanel::steer_tilt)
        .field("camera_distance", &SettingsPanel::camera_distance)
        .field("render_scale", &SettingsPanel::render_scale)
        .field("music_volume_text", &SettingsPanel::music_volume_text)
        .field("effects_volume_text", &SettingsPanel::effects_volume_text)
        .field("steer_keyboard_text", &SettingsPanel::steer_keyboard_text)
        .field("steer_wheel_text", &SettingsPanel::steer_wheel_text)
        .field("steer_tilt_text", &SettingsPanel::steer_tilt_text)
        .field("camera_distance_text", &SettingsPanel::camera_distance_text)
        .field("render_scale_text", &SettingsPanel::render_scale_text)
        .field("music_mute_text", &SettingsPanel::music_mute_text)
        .field("effects_mute_text", &SettingsPanel::effects_mute_text)
        .field("shadows_text", &SettingsPanel::shadows_text)
        .field("shadow_size_text", &SettingsPanel::shadow_size_text)
        .field("frame_cap_text", &SettingsPanel::frame_cap_text)
        .field("left_handed_text", &SettingsPanel::left_handed_text)
        .field("text_size_text", &SettingsPanel::text_size_text)
        .field("calibrate_text", &SettingsPanel::calibrate_text)
        .field("clickSound", &SettingsPanel::clickSound)
        .op("Open", &SettingsPanel::Open)
        .op("Close", &SettingsPanel::Close)
        .op("SetMusicVolume", &SettingsPanel::SetMusicVolume)
        .op("SetEffectsVolume", &SettingsPanel::SetEffectsVolume)
        .op("SetSteerKeyboard", &SettingsPanel::SetSteerKeyboard)
        .op("SetSteerWheel", &SettingsPanel::SetSteerWheel)
        .op("SetSteerTilt", &SettingsPanel::SetSteerTilt)
        .op("SetCameraDistance", &SettingsPanel::SetCameraDistance)
        .op("SetRenderScale", &SettingsPanel::SetRenderScale)
        .op("Toggle", &SettingsPanel::Toggle)
        .op("Cycle", &SettingsPanel::Cycle)
        .op("Calibrate", &SettingsPanel::Calibrate);
}

void registerSettingsTypes(eng::Registry& registry) {
    registry.add<SettingsPanel>("SettingsPanel");
}

void SettingsPanel::onEnable() {
    // Forgets the earlier copy first, since the panel in another scene may have written the store
    // since this one was last shown.
    written_.reset();
    if (engine().hasSettings()) {
        settings_ = loadPlayerSettings(engine().settings());
        // Without the saved mark, settings_ holds defaults that the store lacks. written_ then
        // stays empty, which makes the first change write every setting rather than just the
        // edited one.
        if (isTrue(engine().settings(), keys::settings_saved))
            written_ = settings_;
    }
    // Reset here because refresh leaves this label alone; "CALIBRATED" therefore stays up until
    // the panel is enabled again.
    say(calibrate_text, "CALIBRATE");
    refresh();
}

void SettingsPanel::Open() {
    if (eng::AudioSource* s = clickSound.get())
        s->play();
    gameObject().setActive(true);
}

// Nothing is saved on closing, because each change has already been written by then.
void SettingsPanel::Close() {
    if (eng::AudioSource* s = clickSound.get())
        s->play();
    gameObject().setActive(false);
}

// Common end of every setter, toggle and cycle. Sliders pass false for click, so a drag does not
// play the sound at each step.
void SettingsPanel::change(bool click) {
    // An empty written_ forces a full save. After that, a drag from 60.1 to 60.4 rounds to 60 both
    // times and writes nothing. With no store the change is still applied, but lasts only in
    // memory.
    if (engine().hasSettings() && (!written_ || settings_ != *written_)) {
        savePlayerSettings(engine().settings(), settings_, written_ ? &*written_ : nullptr);
        written_ = settings_;
    }
    applyPlayerSettings(engine(), settings_);
    // Redraws from the rounded and clamped value, so slider and label agree with what was applied.
    refresh();
    if (click)
        if (eng::AudioSource* s = clickSound.get())
            s->play();
}

void SettingsPanel::SetMusicVolume(float v) {
    settings_.musicVolume = percent(v, 0, 100);
    change(false);
}
void SettingsPanel::SetEffectsVolume(float v) {
    settings_.effectsVolume = percent(v, 0, 100);
    change(false);
}
// The three steering setters share the limits 50 to 200 given in PlayerSettings.h; a change to
// those limits has to be made in both places.
void SettingsPanel::SetSteerKeyboard(float v) {
    settings_.steerKeyboard = percent(v, 50, 200);
    change(false);
}
void SettingsPanel::SetSteerWheel(float v) {
    settings_.steerWheel = percent(v, 50, 200);
    change(false);
}
void SettingsPanel::SetSteerTilt(float v) {
    settings_.steerTilt = percent(v, 50, 200);
    change(false);
}
void SettingsPanel::SetCameraDistance(float v) {
    settings_.cameraDistance = percent(v, 70, 150);
    change(false);
}
void SettingsPanel::SetRenderScale(float v) {
    settings_.renderScale = percent(v, 50, 100);
    change(false);
}

// An unknown name returns before change, so it causes no save, no apply and no click. Text size
// has two states: 100 becomes 125, and anything else becomes 100.
void SettingsPanel::Toggle(std::string name) {
    if (name == "music_mute")
        settings_.musicMute = !settings_.musicMute;
    else if (name == "effects_mute")
        settings_.effectsMute = !settings_.effectsMute;
    else if (name == "shadows")
        settings_.shadows = !settings_.shadows;
    else if (name == "left_handed")
        settings_.leftHanded = !settings_.leftHanded;
    else if (name == "text_size")
        settings_.textSize = settings_.textSize == 100 ? 125 : 100;
    else
        return;
    change(true);
}

// Both choices step through the arrays in PlayerSettings.h, so a size or cap added there joins the
// cycle without an edit here.
void SettingsPanel::Cycle(std::string name) {
    if (name == "shadow_size")
        settings_.shadowSize = nextOf(kShadowSizes, settings_.shadowSize);
    else if (name == "frame_cap")
        settings_.frameCap = nextOf(kFrameCaps, settings_.frameCap);
    else
        return;
    change(true);
}

// Needs both the input service and a store, and changes nothing if either is absent.
void SettingsPanel::Calibrate() {
    auto* input = engine().service<eng::Input>();
    if (!input || !engine().hasSettings()) {
        log().warning("Calibrate: no accelerometer to calibrate against");
        return;
    }
    // The plane's control subtracts this value from the current tilt and doubles the rest:
    // calibrated at -0.5, a tilt of -0.5 gives pitch 0 and -0.3 gives 0.4. It is no part of
    // PlayerSettings, so it is written directly instead of through change.
    engine().settings().setFloat(keys::TiltAdjustValue, input->tilt().y);
    say(calibrate_text, "CALIBRATED");
    if (eng::AudioSource* s = clickSound.get())
        s->play();
}

// Only reads settings_ and saves nothing, so it can run at any time to bring the widgets back in
// line.
void SettingsPanel::refresh() {
    const PlayerSettings& s = settings_;
    show(music_volume, s.musicVolume);
    show(effects_volume, s.effectsVolume);
    show(steer_keyboard, s.steerKeyboard);
    show(steer_wheel, s.steerWheel);
    show(steer_tilt, s.steerTilt);
    show(camera_distance, s.cameraDistance);
    show(render_scale, s.renderScale);
    say(music_volume_text, pc(s.musicVolume));
    say(effects_volume_text, pc(s.effectsVolume));
    say(steer_keyboard_text, pc(s.steerKeyboard));
    say(steer_wheel_text, pc(s.steerWheel));
    say(steer_tilt_text, pc(s.steerTilt));
    say(camera_distance_text, pc(s.cameraDistance));
    say(render_scale_text, pc(s.renderScale));
    say(music_mute_text, s.musicMute ? "MUTED" : "ON");
    say(effects_mute_text, s.effectsMute ? "MUTED" : "ON");
    say(shadows_text, s.shadows ? "ON" : "OFF");
    say(shadow_size_text, std::to_string(s.shadowSize));
    // A cap of 0 means no limit, so it gets words instead of "0 FPS".
    say(frame_cap_text, s.frameCap ? std::to_string(s.frameCap) + " FPS" : "NO CAP");
    say(left_handed_text, s.leftHanded ? "LEFT" : "RIGHT");
    say(text_size_text, pc(s.textSize));
}

} // namespace game
