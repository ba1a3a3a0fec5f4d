#include "engine/audio/AudioSource.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace eng::test {
namespace {

// No device: what headless runs and tests get.
class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        engine.log().setPrinting(false);
        registerAudioTypes(engine.registry());
        audio = &engine.addService(std::make_shared<Audio>(engine.log(), AudioOptions{false}));
    }
    AudioSource* source(const std::string& clip, bool loop = false) {
        auto* s = engine.createObject("Speaker")->addComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            engine.frame(1.0f / 60.0f);
    }
    Engine engine;
    Audio* audio = nullptr;
};

TEST_F(AudioSourceTest, OneShotPlaysForItsClipLengthAndPlayRestarts) {
    ASSERT_FALSE(audio->hasDevice());
    AudioSource* horn = source("horn");
    const float length = audio->clip("horn")->seconds();
    ASSERT_GT(length, 0.3f);
    EXPECT_FALSE(horn->isPlaying());
    horn->play();
    EXPECT_TRUE(horn->isPlaying());
    run(length * 0.6f);
    EXPECT_TRUE(horn->isPlaying());
    horn->play(); // from the start again: another full length to go
    run(length * 0.6f);
    EXPECT_TRUE(horn->isPlaying());
    run(length * 0.5f);
    EXPECT_FALSE(horn->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndPauseHoldsTime) {
    AudioSource* engineSound = source("engine", true);
    engineSound->play();
    run(3.0f);
    EXPECT_TRUE(engineSound->isPlaying());
    engineSound->stop();
    EXPECT_FALSE(engineSound->isPlaying());

    AudioSource* click = source("click");
    click->play();
    audio->setPaused(true);
    run(1.0f);
    EXPECT_TRUE(click->isPlaying());
    audio->setPaused(false);
    run(0.2f);
    EXPECT_FALSE(click->isPlaying());
    // Muting keeps time running: a muted clip still ends.
    audio->setMuted(true);
    click->play();
    run(0.2f);
    EXPECT_FALSE(click->isPlaying());
}

// Headless: at time scale 0 a game sound's clip holds, while a click that ignores the pause
// still ends on the clock the player hears.
TEST_F(AudioSourceTest, StoppedGameTimeHoldsGameSoundsButNotTheClick) {
    engine.addSystem(audio);
    AudioSource* horn = source("horn");
    AudioSource* click = source("click");
    click->ignorePause = true;
    horn->play();
    engine.time().setTimeScale(0.0f);
    run(1.0f / 60.0f);
    EXPECT_TRUE(audio->gamePaused());
    click->play();
    run(audio->clip("horn")->seconds() + 0.2f);
    EXPECT_TRUE(horn->isPlaying()) << "held with the game";
    EXPECT_FALSE(click->isPlaying());
    engine.time().setTimeScale(1.0f);
    run(audio->clip("horn")->seconds() + 0.2f);
    EXPECT_FALSE(audio->gamePaused());
    EXPECT_FALSE(horn->isPlaying()) << "and went on with it";
    engine.removeSystem(audio);
}

// With a mixer (SDL's dummy device): the voices themselves hold and go on with game time.
TEST(AudioDevice, VoicesHoldWhileGameTimeStandsStillExceptThoseIgnoringThePause) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine engine;
    engine.log().setPrinting(false);
    registerAudioTypes(engine.registry());
    Audio* audio = &engine.addService(std::make_shared<Audio>(engine.log(), AudioOptions{true}));
    if (!audio->hasDevice())
        GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    engine.addSystem(audio);
    auto speaker = [&](const char* clip, bool ignorePause) {
        auto* s = engine.createObject(clip)->addComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->ignorePause = ignorePause;
        return s;
    };
    AudioSource* ambience = speaker("ambience", false);
    AudioSource* click = speaker("click", true);
    ambience->play();
    click->play();
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(ambience->isHeld());

    engine.time().setTimeScale(0.0f);
    engine.frame(1.0f / 60.0f);
    AudioSource* horn = speaker("horn", false);
    horn->play(); // started during the pause: held from its first sample
    EXPECT_TRUE(ambience->isHeld());
    EXPECT_TRUE(horn->isHeld());
    EXPECT_FALSE(click->isHeld());
    EXPECT_TRUE(ambience->isPlaying()) << "held, not stopped";

    // The app going to the background holds everything, and coming back leaves the game's
    // pause in place.
    audio->setBackground(true);
    EXPECT_TRUE(click->isHeld());
    audio->setBackground(false);
    EXPECT_FALSE(click->isHeld());
    EXPECT_TRUE(ambience->isHeld());

    engine.time().setTimeScale(1.0f);
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(ambience->isHeld());
    EXPECT_FALSE(horn->isHeld());
    engine.removeSystem(audio);
}

TEST_F(AudioSourceTest, DisabledSourceIsSilent) {
    AudioSource* s = source("ambience", true);
    s->play();
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_FALSE(s->isPlaying());
    s->gameObject().setActive(true);
    s->setEnabled(true);
    s->gameObject().setActive(false);
    s->play();
    EXPECT_FALSE(s->isPlaying());

    // playOnAwake starts it when it becomes enabled on an active object.
    s->playOnAwake = true;
    s->gameObject().setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, UnknownClipIsReportedOnceAndStaysSilent) {
    AudioSource* s = source("trumpet");
    s->play();
    s->play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 1u);
}

// The clips are made on a thread of the service's own: what it hands out must be exactly what
// the synthesiser makes, and a service dropped while that thread still works must go cleanly.
TEST(AudioClips, AreTheSynthesisedOnesAndAServiceDroppedAtOnceGoesCleanly) {
    Log log;
    log.setPrinting(false);
    for (int i = 0; i < 8; ++i)
        Audio dropped(log, AudioOptions{false});
    Audio audio(log, AudioOptions{false, 22050});
    const std::vector<SynthClip> expected = synthesizeClips(22050);
    ASSERT_EQ(audio.clipNames().size(), expected.size());
    for (const SynthClip& c : expected) {
        const SynthClip* made = audio.clip(c.name);
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->sampleRate, 22050);
        EXPECT_EQ(made->samples, c.samples) << c.name;
    }
}

TEST(ClipSynthTest, EveryClipIsAudibleAndLoopsJoinSmoothly) {
    const int rate = 22050;
    std::vector<SynthClip> clips = synthesizeClips(rate);
    const auto level = [](std::int16_t v) { return float(v) / 32767.0f; };
    for (const char* name :
         {"click", "horn", "engine", "ambience", "typing", "coin", "fail", "complete"}) {
        auto it = std::find_if(clips.begin(), clips.end(),
                               [&](const SynthClip& c) { return c.name == name; });
        ASSERT_NE(it, clips.end()) << name;
        float peak = 0;
        for (std::int16_t v : it->samples)
            peak = std::max(peak, std::abs(level(v)));
        EXPECT_GT(peak, 0.2f) << name;
        if (it->loopable) {
            // The step across the seam is no bigger than a typical step inside the clip.
            int typical = 0;
            for (std::size_t i = 1; i < it->samples.size(); ++i)
                typical = std::max(typical, std::abs(it->samples[i] - it->samples[i - 1]));
            EXPECT_LE(std::abs(it->samples.front() - it->samples.back()), typical) << name;
        } else {
            // One-shots fade in and out, so they start and end near silence.
            EXPECT_LT(std::abs(level(it->samples.back())), 0.05f) << name;
        }
    }
    EXPECT_EQ(synthesizeClips(rate)[2].samples, clips[2].samples); // the same every run
}

// A value past full scale is held at it: a wrapped sample is a loud crack.
TEST(ClipSynthTest, SamplesPastFullScaleAreHeldAtIt) {
    const std::pair<float, std::int16_t> cases[] = {
        {0.0f, 0}, {0.5f, 16383}, {-0.5f, -16383}, {1.0f, 32767}, {-1.0f, -32767},
        {1.5f, 32767}, {-7.0f, -32767}};
    for (const auto& [value, sample] : cases)
        EXPECT_EQ(toPcm(value), sample) << value;
}

} // namespace
} // namespace eng::test
