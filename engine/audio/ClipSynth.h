// ClipSynth: every sound the game plays, made from oscillators and noise at start-up, so the
// game ships no sound files. The result is deterministic (fixed noise seeds): the same rate
// gives the same samples on every run. Loopable clips ("engine", "ambience", the tunes) end where
// they begin, so a looping channel has no click at the seam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct SynthClip {
    std::string name;
    bool loopable = false;
    // Mono, 16-bit, as the mixer plays them: the clips are kept in this one form only.
    std::vector<std::int16_t> samples;
    int sampleRate = 44100;

    float seconds() const {
        return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f;
    }
};

// A synthesised value (-1..1, clamped beyond) as the 16-bit sample played for it.
std::int16_t toPcm(float value);

// "click", "typing", "horn", "engine", "ambience", "coin", "fail", "complete", and the two
// looping tunes "menu_music" and "level_music".
std::vector<SynthClip> synthesizeClips(int sampleRate);

} // namespace eng
