// What leaves the mixer, through SDL's file-writing sound driver: a clip played at full volume
// must come out sample for sample as the synthesiser made it, so that keeping clips in one
// 16-bit mono form changes nothing anyone hears.
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace eng::test {
namespace {

std::vector<std::int16_t> readSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> out(bytes.size() / sizeof(std::int16_t));
    std::copy_n(bytes.data(), out.size() * sizeof(std::int16_t),
                reinterpret_cast<char*>(out.data()));
    return out;
}

TEST(MixerOutput, AClipAtFullVolumeComesOutAsItWasMade) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("mixer-output-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
         ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1); // milliseconds a buffer: far faster than real time
    std::vector<std::int16_t> made;
    {
        Log log;
        log.setPrinting(false);
        Audio audio(log, AudioOptions{true, 22050});
        unsetenv("SDL_AUDIODRIVER");
        if (!audio.hasDevice())
            GTEST_SKIP() << "SDL has no file-writing sound driver here";
        const SynthClip* horn = audio.clip("horn");
        ASSERT_NE(horn, nullptr);
        made = horn->samples;
        const Voice voice = audio.start(*horn, false, 1.0f, true);
        ASSERT_TRUE(voice);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (audio.playing(voice) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(audio.playing(voice)) << "the clip never ended";
    } // the device closes, and with it the file
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::vector<std::int16_t> heard = readSamples(file);
    std::filesystem::remove(file);

    // The voice starts at some buffer boundary: line the first sound of each up.
    const auto loud = [](std::int16_t v) { return v != 0; };
    const auto madeFrom = std::find_if(made.begin(), made.end(), loud);
    const auto heardFrom = std::find_if(heard.begin(), heard.end(), loud);
    ASSERT_NE(madeFrom, made.end());
    ASSERT_NE(heardFrom, heard.end()) << "nothing was heard";
    const auto length = made.end() - madeFrom;
    ASSERT_GE(heard.end() - heardFrom, length) << "the clip was cut short";
    EXPECT_TRUE(std::equal(madeFrom, made.end(), heardFrom));
    EXPECT_TRUE(std::all_of(heardFrom + length, heard.end(), [](std::int16_t v) { return v == 0; }))
        << "something played after the clip";
}

} // namespace
} // namespace eng::test
