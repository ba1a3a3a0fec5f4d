// PlayerSettings: the player's own settings (sound, steering, camera, graphics, layout, text
// size) as one value, read from and written to the settings store, and applied to the
// engine's services at once. Until the settings panel has written them, the store holds none
// of them and the defaults below apply. Stored values out of range are brought into range on
// reading, so a hand-edited store cannot turn the game silent-by-accident or draw nothing.
#pragma once

namespace eng {
class Engine;
class Settings;
} // namespace eng

namespace game {

struct PlayerSettings {
    int musicVolume = 60;    // %
    int effectsVolume = 100; // %
    bool musicMute = false;
    bool effectsMute = false;
    int steerKeyboard = 100; // % of the kit's own response, 50..200
    int steerWheel = 100;
    int steerTilt = 100;
    int cameraDistance = 100; // % of the level's chase distance, 70..150
    bool shadows = true;
    int shadowSize = 768;  // texels a side: 512, 768, 1024 or 2048
    int renderScale = 100; // %, 50..100
    int frameCap = 0;      // frames a second: 0 (none), 30 or 60
    bool leftHanded = false;
    int textSize = 100; // 100 or 125 %

    bool operator==(const PlayerSettings&) const = default;
};

// The choices the panel cycles through.
inline constexpr int kShadowSizes[] = {512, 768, 1024, 2048};
inline constexpr int kFrameCaps[] = {0, 30, 60};

PlayerSettings loadPlayerSettings(const eng::Settings& store);
// Writes every setting (only those that differ from BEFORE, when given), then marks them as
// saved.
void savePlayerSettings(eng::Settings& store, const PlayerSettings& settings,
                        const PlayerSettings* before = nullptr);
// Sound volumes, renderer, frame-rate cap, text size and the driving preferences; a service
// the engine does not have (headless, tests) is skipped.
void applyPlayerSettings(eng::Engine& engine, const PlayerSettings& settings);
// Reads the store (when there is one) and applies what it holds.
void applyStoredPlayerSettings(eng::Engine& engine);

} // namespace game
