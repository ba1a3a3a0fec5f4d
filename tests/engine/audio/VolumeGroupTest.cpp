// The volume groups scale what the mixer really puts out: a device on SDL's dummy driver
// mixes for real, and the mixer's post-mix hook measures the loudness of every buffer.
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace eng::test {
namespace {

std::atomic<double> gSquares{0.0};
std::atomic<long> gSamples{0};

void measure(void*, Uint8* stream, int bytes) {
    auto* s = reinterpret_cast<const int16_t*>(stream);
    double sum = 0.0;
    const int n = bytes / 2;
    for (int i = 0; i < n; ++i)
        sum += double(s[i]) * double(s[i]);
    gSquares = gSquares + sum;
    gSamples += n;
}

class VolumeGroupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        log.setPrinting(false);
        audio = std::make_unique<Audio>(log, AudioOptions{true});
        if (!audio->hasDevice())
            GTEST_SKIP() << "SDL's dummy sound driver did not open";
        Mix_SetPostMix(measure, nullptr);
    }
    void TearDown() override {
        if (audio && audio->hasDevice())
            Mix_SetPostMix(nullptr, nullptr);
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    // The loudness (RMS, 0..32767) of what the mixer puts out over the next little while.
    double loudness() {
        std::this_thread::sleep_for(std::chrono::milliseconds(60)); // let the change reach it
        gSquares = 0.0;
        gSamples = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const long n = gSamples;
        return n > 0 ? std::sqrt(gSquares / double(n)) : -1.0;
    }
    Log log;
    std::unique_ptr<Audio> audio;
};

TEST_F(VolumeGroupTest, GroupVolumeAndMuteScaleTheMixedSound) {
    const SynthClip* hum = audio->clip("engine");
    ASSERT_NE(hum, nullptr);
    audio->start(*hum, true, 1.0f, false, AudioGroup::Effects);
    const double full = loudness();
    ASSERT_GT(full, 500.0) << "the mixer is not heard";

    audio->setGroupVolume(AudioGroup::Effects, 0.5f);
    EXPECT_NEAR(loudness() / full, 0.5, 0.08);
    audio->setGroupVolume(AudioGroup::Music, 0.0f); // another group's volume changes nothing
    EXPECT_NEAR(loudness() / full, 0.5, 0.08);
    audio->setGroupMuted(AudioGroup::Effects, true);
    EXPECT_LT(loudness(), 1.0);
    audio->setGroupMuted(AudioGroup::Effects, false); // the volume was kept through the mute
    EXPECT_NEAR(loudness() / full, 0.5, 0.08);
}

TEST_F(VolumeGroupTest, MusicPlaysUnderTheMusicVolumeOnly) {
    const SynthClip* tune = audio->clip("menu_music");
    ASSERT_NE(tune, nullptr);
    EXPECT_TRUE(tune->loopable);
    audio->setGroupVolume(AudioGroup::Effects, 0.0f);
    audio->start(*tune, true, 1.0f, false, AudioGroup::Music);
    const double full = loudness();
    ASSERT_GT(full, 100.0);
    audio->setGroupVolume(AudioGroup::Music, 0.25f);
    EXPECT_NEAR(loudness() / full, 0.25, 0.08);
    audio->setGroupVolume(AudioGroup::Music, 0.0f);
    EXPECT_LT(loudness(), 1.0);
}

} // namespace
} // namespace eng::test
