// ClipSynth: every sound the game plays, made from oscillators and noise at start-up, so the
// game ships no sound files. The result is deterministic (fixed noise seeds): the same rate
// gives the same samples on every run. Loopable clips ("engine", "ambience", the tunes) end where
// they begin, so a looping channel has no click at the seam.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct SynthClip {
    std::string name;
    bool loopable = false;
    std::vector<float> samples; // mono, -1..1
    int sampleRate = 44100;

    float seconds() const {
        return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f;
    }
};

// "click", "typing", "horn", "engine", "ambience", "coin", "fail", "complete", and the two
// looping tunes "menu_music" and "level_music".
std::vector<SynthClip> synthesizeClips(int sampleRate);

} // namespace eng
