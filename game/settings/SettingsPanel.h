// SettingsPanel: the player's settings panel, one template shared by the menu and the pause
// panel. Its sliders and toggle buttons call the operations below; each change is applied at
// once (PlayerSettings) and written to the settings store. Opening the panel reads the store
// again, so both scenes show what the other one changed. The labels say the current value of
// each setting; the panel only activates and deactivates its own object.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/settings/PlayerSettings.h"

#include <optional>
#include <string>

namespace game {

class SettingsPanel : public eng::Component {
  public:
    static void describe(eng::Describe<SettingsPanel>& d);

    eng::Ref<eng::Slider> music_volume;
    eng::Ref<eng::Slider> effects_volume;
    eng::Ref<eng::Slider> steer_keyboard;
    eng::Ref<eng::Slider> steer_wheel;
    eng::Ref<eng::Slider> steer_tilt;
    eng::Ref<eng::Slider> camera_distance;
    eng::Ref<eng::Slider> render_scale;
    // Value labels (each may be empty).
    eng::Ref<eng::Text> music_volume_text;
    eng::Ref<eng::Text> effects_volume_text;
    eng::Ref<eng::Text> steer_keyboard_text;
    eng::Ref<eng::Text> steer_wheel_text;
    eng::Ref<eng::Text> steer_tilt_text;
    eng::Ref<eng::Text> camera_distance_text;
    eng::Ref<eng::Text> render_scale_text;
    eng::Ref<eng::Text> music_mute_text;
    eng::Ref<eng::Text> effects_mute_text;
    eng::Ref<eng::Text> shadows_text;
    eng::Ref<eng::Text> shadow_size_text;
    eng::Ref<eng::Text> frame_cap_text;
    eng::Ref<eng::Text> left_handed_text;
    eng::Ref<eng::Text> text_size_text;
    eng::Ref<eng::Text> calibrate_text;
    eng::Ref<eng::AudioSource> clickSound;

    void Open();
    void Close();
    void SetMusicVolume(float percent);
    void SetEffectsVolume(float percent);
    void SetSteerKeyboard(float percent);
    void SetSteerWheel(float percent);
    void SetSteerTilt(float percent);
    void SetCameraDistance(float percent);
    void SetRenderScale(float percent);
    // "music_mute", "effects_mute", "shadows", "left_handed", "text_size"; others do nothing.
    void Toggle(std::string name);
    // "shadow_size", "frame_cap": the next choice, round to the first; others do nothing.
    void Cycle(std::string name);
    // Takes the way the device is held now as level (the cargo plane's tilt).
    void Calibrate();

    const PlayerSettings& current() const { return settings_; }

    void onEnable() override;

  private:
    void change(bool click);
    void refresh();
    PlayerSettings settings_;
    // What the store holds of them, once known to hold them all; a change writes the rest.
    std::optional<PlayerSettings> written_;
};

void registerSettingsTypes(eng::Registry& registry);

} // namespace game
