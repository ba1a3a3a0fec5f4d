// The settings panel in the real menu scene: it opens from the gear, every control changes
// its setting at once (the engine's services follow) and writes it to the store, and what the
// store holds is what the next start applies, out-of-range values brought into range.
#include "tests/game/menu/MenuSceneFixture.h"

#include "engine/audio/Audio.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/settings/PlayerSettings.h"
#include "game/settings/SettingsPanel.h"
#include "kits/DrivingPrefs.h"

namespace menutest {
namespace {

// Drives the settings panel through the loaded menu scene and checks both ends of each change: the
// running audio, interface and driving services, and the values kept in the store. The fixture
// adds its own audio and interface services to the engine before a test loads the scene, and keeps
// plain pointers to them for the checks. Tests press buttons or move sliders, then compare service
// state, label text and stored keys. The last test needs no scene: it feeds raw values to the
// loader through separate in-memory stores.
struct SettingsPanelTest : MenuScene {
    eng::Audio* audio = nullptr;
    eng::UiSystem* ui = nullptr;

    // The base set-up runs first because the services are built from the engine and its log. The
    // engine shares ownership of both, so the two pointers are only borrowed.
    void SetUp() override {
        MenuScene::SetUp();
        audio = &engine.addService(
            std::make_shared<eng::Audio>(engine.log(), eng::AudioOptions{false}));
        ui = &engine.addService(std::make_shared<eng::UiSystem>(engine));
    }
    // Looks the panel up afresh on each call and gives null if the object or its component is
    // absent, so a test that keeps the pointer asserts on it first.
    game::SettingsPanel* panel() {
        eng::GameObject* go = find("Canvas/Settings_panel");
        return go ? go->getComponent<game::SettingsPanel>() : nullptr;
    }
    std::string label(const eng::Ref<eng::Text>& t) { return t ? t->text : "<none>"; }
};

TEST_F(SettingsPanelTest, GearOpensThePanelAndDoneClosesIt) {
    ASSERT_TRUE(load());
    run(1.2f);
    EXPECT_FALSE(active("Canvas/Settings_panel"));
    press("Open");
    EXPECT_TRUE(active("Canvas/Settings_panel"));
    // A fresh install shows the defaults and has written nothing yet.
    EXPECT_EQ(label(panel()->music_volume_text), "60 %");
    EXPECT_EQ(panel()->music_volume->value(), 60.0f);
    EXPECT_EQ(label(panel()->shadows_text), "ON");
    EXPECT_EQ(store().getString(keys::settings_saved), "");
    press("Close");
    EXPECT_FALSE(active("Canvas/Settings_panel"));
    EXPECT_TRUE(active("Canvas/Mainmenu"));
}

TEST_F(SettingsPanelTest, EveryControlTakesEffectAtOnceAndIsStored) {
    ASSERT_TRUE(load());
    run(1.2f);
    press("Open");
    game::SettingsPanel* p = panel();
    ASSERT_NE(p, nullptr);
    // Held by reference from before the first change, so the later checks see what the panel
    // writes into this same object.
    auto& driving = kits::DrivingPrefs::of(engine);

    // Sliders work in whole percent while the services take factors: 30 becomes a group volume of
    // 0.3, and 150 further down a steering factor of 1.5.
    p->music_volume->setValue(30);
    EXPECT_FLOAT_EQ(audio->groupVolume(eng::AudioGroup::Music), 0.3f);
    EXPECT_EQ(store().getInt(keys::music_volume), 30);
    EXPECT_EQ(label(p->music_volume_text), "30 %");
    p->effects_volume->setValue(80);
    EXPECT_FLOAT_EQ(audio->groupVolume(eng::AudioGroup::Effects), 0.8f);
    press("Toggle", "music_mute");
    EXPECT_TRUE(audio->groupMuted(eng::AudioGroup::Music));
    // Checked before the effects are muted too, to show that each group has its own mute.
    EXPECT_FALSE(audio->groupMuted(eng::AudioGroup::Effects));
    EXPECT_EQ(label(p->music_mute_text), "MUTED");
    press("Toggle", "effects_mute");
    EXPECT_TRUE(audio->groupMuted(eng::AudioGroup::Effects));

    p->steer_keyboard->setValue(150);
    p->steer_wheel->setValue(70);
    p->steer_tilt->setValue(200);
    p->camera_distance->setValue(130);
    EXPECT_FLOAT_EQ(driving.keyboardSteer, 1.5f);
    EXPECT_FLOAT_EQ(driving.wheelSteer, 0.7f);
    EXPECT_FLOAT_EQ(driving.tiltSteer, 2.0f);
    EXPECT_FLOAT_EQ(driving.cameraDistance, 1.3f);
    press("Toggle", "left_handed");
    EXPECT_TRUE(driving.leftHanded);
    press("Toggle", "text_size");
    EXPECT_FLOAT_EQ(ui->fonts().textScale(), 1.25f);
    EXPECT_EQ(label(p->text_size_text), "125 %");

    press("Toggle", "shadows");
    press("Cycle", "shadow_size"); // 768 -> 1024
    press("Cycle", "frame_cap");   // none -> 30
    p->render_scale->setValue(50);

    // Equality alone would also hold if both sides had stayed at the defaults, so single fields
    // are checked against the chosen values as well.
    const game::PlayerSettings stored = game::loadPlayerSettings(store());
    EXPECT_EQ(stored, p->current());
    EXPECT_FALSE(stored.shadows);
    EXPECT_EQ(stored.shadowSize, 1024);
    EXPECT_EQ(stored.frameCap, 30);
    EXPECT_EQ(stored.renderScale, 50);
    EXPECT_EQ(label(p->frame_cap_text), "30 FPS");

    // The cycles go round.
    press("Cycle", "frame_cap");
    // From 30, the second press arrives back at 0, which stands for no cap.
    press("Cycle", "frame_cap");
    EXPECT_EQ(store().getInt(keys::frame_cap), 0);
    // One press earlier took the size from 768 to 1024; three more come round to 768.
    for (int i = 0; i < 3; ++i)
        press("Cycle", "shadow_size");
    EXPECT_EQ(store().getInt(keys::shadow_size), 768);

    // A new start of the panel reads what the store holds.
    press("Close");
    press("Open");
    EXPECT_EQ(panel()->steer_keyboard->value(), 150.0f);
    EXPECT_EQ(label(panel()->music_mute_text), "MUTED");
}

TEST_F(SettingsPanelTest, StoredValuesOutOfRangeAreBroughtIntoRange) {
    struct Case {
        const char* key;
        int stored;
        // A pointer to member lets one loop check a different setting in each row.
        int game::PlayerSettings::*field;
        int expected;
    };
    // Sliders stop at the nearer end of their range (900 gives 100), while stepped settings land
    // on an offered step (700 gives 768, 45 gives 30). A stored 0 counts as a value, not as a
    // missing one.
    const Case cases[] = {
        {keys::music_volume, -5, &game::PlayerSettings::musicVolume, 0},
        {keys::effects_volume, 900, &game::PlayerSettings::effectsVolume, 100},
        {keys::steer_wheel, 0, &game::PlayerSettings::steerWheel, 50},
        {keys::camera_distance, 1000, &game::PlayerSettings::cameraDistance, 150},
        {keys::render_scale, 10, &game::PlayerSettings::renderScale, 50},
        {keys::render_scale, 0, &game::PlayerSettings::renderScale, 50},
        {keys::shadow_size, 100000, &game::PlayerSettings::shadowSize, 2048},
        {keys::shadow_size, 700, &game::PlayerSettings::shadowSize, 768},
        {keys::frame_cap, 45, &game::PlayerSettings::frameCap, 30},
        {keys::text_size, 300, &game::PlayerSettings::textSize, 125},
        {keys::text_size, 0, &game::PlayerSettings::textSize, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        auto s = eng::Settings::inMemory(engine.log());
        // Saving the defaults first marks the store as saved, without which the loader ignores the
        // keys. It has to come before the raw value is written, or it would overwrite it.
        game::savePlayerSettings(*s, {});
        s->setInt(c.key, c.stored);
        EXPECT_EQ(game::loadPlayerSettings(*s).*c.field, c.expected);
    }
    // Nothing saved yet: the defaults, whatever stray values the keys hold.
    auto s = eng::Settings::inMemory(engine.log());
    // Zero is a valid volume, so getting the default of 60 shows that the key was ignored, not
    // clamped.
    s->setInt(keys::music_volume, 0);
    EXPECT_EQ(game::loadPlayerSettings(*s), game::PlayerSettings{});
}

} // namespace
} // namespace menutest
