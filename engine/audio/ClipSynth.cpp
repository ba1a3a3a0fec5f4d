#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace eng {

namespace {

constexpr float kTau = 6.28318530718f;

// A xorshift generator: the same seed repeats the same sequence. A state of zero would stay zero
// for good, so seed 0 is replaced by 1.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() { // white, -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2 and the subtraction centres it; a state
        // of 2147483648 gives 0.
        return float(state_) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state_;
};

// One-pole low-pass: coefficient for a cut-off frequency.
float lowPassAlpha(float cutoff, int rate) {
    // A higher cut-off brings the result nearer to 1, so the filter follows its input faster. At
    // 44100 Hz a cut-off of 400 Hz gives about 0.055.
    return 1.0f - std::exp(-kTau * cutoff / float(rate));
}

std::vector<float> filteredNoise(std::size_t n, uint32_t seed, float cutoff, int rate, int passes) {
    Noise noise(seed);
    std::vector<float> out(n);
    for (float& v : out)
        v = noise.next();
    float a = lowPassAlpha(cutoff, rate);
    // Each pass filters the previous one's output in place, starting again from zero, and so cuts
    // the highs more steeply.
    for (int p = 0; p < passes; ++p) {
        float y = 0.0f;
        for (float& v : out)
            v = y += a * (v - y);
    }
    return out;
}

// Noise of exactly n samples whose end runs into its start: the tail past n is cross-faded
// over the head.
std::vector<float> loopedNoise(std::size_t n, uint32_t seed, float cutoff, int rate, int passes) {
    // For n = 44100 the fade is 5512 samples, so 49612 are generated.
    std::size_t fade = n / 8;
    std::vector<float> raw = filteredNoise(n + fade, seed, cutoff, rate, passes);
    std::vector<float> out(raw.begin(), raw.begin() + long(n));
    for (std::size_t i = 0; i < fade; ++i) {
        // At i = 0 the weight is 0 and out[0] is raw[n], the sample that follows raw[n - 1], which
        // is the last one kept. The head then blends back into raw[i].
        float w = float(i) / float(fade);
        out[i] = raw[i] * w + raw[n + i] * (1.0f - w);
    }
    return out;
}

void normalize(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s)
        m = std::max(m, std::abs(v));
    // A silent or empty buffer is left as it is; scaling it would divide by zero.
    if (m <= 0.0f)
        return;
    for (float& v : s)
        v *= peak / m;
}

// A clip while it is made: floating point, so that the filters and the normalising keep their
// precision; only the finished clip is cut down to what the mixer plays.
struct Draft {
    std::string name;
    bool loopable = false;
    std::vector<float> samples;
    int sampleRate = 44100;
};

// The 16-bit clip the mixer plays; the draft's samples go as each clip is done, so the floats
// of one clip at a time are all that is ever held.
SynthClip finish(Draft&& d) {
    SynthClip c;
    c.name = std::move(d.name);
    c.loopable = d.loopable;
    c.sampleRate = d.sampleRate;
    c.samples.resize(d.samples.size());
    std::transform(d.samples.begin(), d.samples.end(), c.samples.begin(), toPcm);
    return c;
}

// Attack and release ramps so a one-shot starts and stops without a click.
float edges(float t, float length, float attack, float release) {
    // The smaller ramp wins. With length 0.7, attack 0.02 and release 0.08, both t = 0.01 and t =
    // 0.66 give 0.5. A ramp of zero length counts as fully open, and times past the end give 0.
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    float r = release > 0 ? std::min(1.0f, (length - t) / release) : 1.0f;
    return std::max(0.0f, std::min(a, r));
}

Draft make(const char* name, bool loop, int rate, float seconds) {
    Draft c;
    c.name = name;
    c.loopable = loop;
    c.sampleRate = rate;
    c.samples.assign(std::size_t(seconds * float(rate)), 0.0f);
    return c;
}

Draft click(int rate) {
    Draft c = make("click", false, rate, 0.03f);
    Noise noise(7);
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        float t = float(i) / float(rate);
        c.samples[i] = noise.next() * std::exp(-t / 0.003f) * 0.5f +
                       std::sin(kTau * 2200.0f * t) * std::exp(-t / 0.006f);
    }
    normalize(c.samples, 0.7f);
    return c;
}

Draft typing(int rate) {
    Draft c = make("typing", false, rate, 0.045f);
    std::vector<float> hi = filteredNoise(c.samples.size(), 11, 6000.0f, rate, 1);
    std::vector<float> lo = filteredNoise(c.samples.size(), 11, 1500.0f, rate, 1);
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        float t = float(i) / float(rate);
        c.samples[i] = (hi[i] - lo[i]) * std::exp(-t / 0.004f) +
                       0.3f * std::sin(kTau * 180.0f * t) * std::exp(-t / 0.01f);
    }
    normalize(c.samples, 0.5f);
    return c;
}

Draft horn(int rate) {
    const float length = 0.7f;
    Draft c = make("horn", false, rate, length);
    const float tones[2] = {415.0f, 523.0f}; // a major third, as car horns are tuned
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        float t = float(i) / float(rate);
        float v = 0.0f;
        for (float f : tones)
            for (int h = 1; h <= 4; ++h)
                v += std::sin(kTau * f * float(h) * t) / float(h);
        c.samples[i] = std::tanh(1.5f * v) * edges(t, length, 0.02f, 0.08f);
    }
    normalize(c.samples, 0.6f);
    return c;
}

Draft engine(int rate) {
    // Every periodic part fits a whole number of cycles into the one-second loop.
    Draft c = make("engine", true, rate, 1.0f);
    std::vector<float> rumble = loopedNoise(c.samples.size(), 23, 180.0f, rate, 2);
    normalize(rumble, 1.0f);
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        float t = float(i) / float(rate);
        float firing = 0.75f + 0.25f * std::sin(kTau * 20.0f * t);
        float tone = std::sin(kTau * 40.0f * t) + 0.6f * std::sin(kTau * 80.0f * t) +
                     0.35f * std::sin(kTau * 120.0f * t) + 0.2f * std::sin(kTau * 160.0f * t);
        c.samples[i] = firing * (0.6f * tone + 0.5f * rumble[i]);
    }
    normalize(c.samples, 0.5f);
    return c;
}

Draft ambience(int rate) {
    const float length = 4.0f;
    Draft c = make("ambience", true, rate, length);
    std::vector<float> jet = loopedNoise(c.samples.size(), 31, 400.0f, rate, 3);
    std::vector<float> hiss = loopedNoise(c.samples.size(), 37, 3000.0f, rate, 1);
    normalize(jet, 1.0f);
    normalize(hiss, 1.0f);
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        float t = float(i) / float(rate);
        float swell = 0.55f + 0.45f * std::sin(kTau * t / length); // a jet passing far off
        float hum = 0.25f * std::sin(kTau * 50.0f * t) + 0.12f * std::sin(kTau * 100.0f * t);
        c.samples[i] = hum + 0.6f * swell * jet[i] + 0.08f * hiss[i];
    }
    normalize(c.samples, 0.4f);
    return c;
}

// A run of short tones, each with a quick decay; the last one rings for `tail` seconds.
Draft melody(const char* name, int rate, std::initializer_list<float> notes, float step,
             float tail, bool square) {
    float length = step * float(notes.size() - 1) + tail;
    Draft c = make(name, false, rate, length);
    int k = 0;
    for (float f : notes) {
        float start = step * float(k++);
        float dur = (k == int(notes.size())) ? tail : step;
        std::size_t from = std::size_t(start * float(rate));
        for (std::size_t i = from; i < c.samples.size() && float(i - from) < dur * float(rate);
             ++i) {
            float t = float(i - from) / float(rate);
            float ph = std::fmod(f * t, 1.0f);
            float wave = square ? (ph < 0.5f ? 0.6f : -0.6f) + 0.4f * std::sin(kTau * ph)
                                : 1.0f - 4.0f * std::abs(ph - 0.5f); // triangle
            c.samples[i] += wave * std::exp(-t / (dur * 0.45f)) * edges(t, dur, 0.004f, 0.01f);
        }
    }
    normalize(c.samples, 0.6f);
    return c;
}

// A quiet loop of soft chords with a plucked line over them. Every note starts and dies inside
// the loop, so the seam is as clean as the loop's start. Frequencies are in hertz; a 0 in the
// line is a rest.
struct Tune {
    const char* name;
    float beat;                           // seconds
    std::vector<std::vector<float>> bars; // one chord a bar of four beats
    std::vector<float> line;              // one note a beat
    float peak;
};

Draft tune(const Tune& t, int rate) {
    const float bar = t.beat * 4.0f;
    const float length = bar * float(t.bars.size());
    Draft c = make(t.name, true, rate, length);
    for (std::size_t b = 0; b < t.bars.size(); ++b) {
        const std::size_t from = std::size_t(float(b) * bar * float(rate));
        for (std::size_t i = 0; i < std::size_t(bar * float(rate)) && from + i < c.samples.size();
             ++i) {
            float tt = float(i) / float(rate);
            float env = edges(tt, bar, 0.4f, 0.6f);
            float v = 0.0f;
            for (float f : t.bars[b])
                v += std::sin(kTau * f * tt) + 0.2f * std::sin(kTau * 2.0f * f * tt);
            c.samples[from + i] += 0.18f * env * v;
        }
    }
    for (std::size_t n = 0; n < t.line.size(); ++n) {
        const float f = t.line[n];
        if (f <= 0.0f)
            continue;
        const std::size_t from = std::size_t(float(n) * t.beat * float(rate));
        for (std::size_t i = 0;
             i < std::size_t(t.beat * float(rate)) && from + i < c.samples.size(); ++i) {
            float tt = float(i) / float(rate);
            float ph = std::fmod(f * tt, 1.0f);
            float wave = 1.0f - 4.0f * std::abs(ph - 0.5f);
            c.samples[from + i] +=
                0.5f * wave * std::exp(-tt / (t.beat * 0.5f)) * edges(tt, t.beat, 0.01f, 0.05f);
        }
    }
    normalize(c.samples, t.peak);
    return c;
}

// Calm for the menu: a slow I-vi-IV-V in C.
Draft menuMusic(int rate) {
    return tune({"menu_music",
                 0.6f,
                 {{261.6f, 329.6f, 392.0f},
                  {220.0f, 261.6f, 329.6f},
                  {174.6f, 220.0f, 261.6f},
                  {196.0f, 246.9f, 293.7f}},
                 {523.3f, 0, 659.3f, 0, 523.3f, 0, 440.0f, 0, 349.2f, 0, 440.0f, 523.3f, 493.9f, 0,
                  392.0f, 0},
                 0.3f},
                rate);
}

// A little livelier under the driving: i-VI-III-VII in A minor, a note on every beat.
Draft levelMusic(int rate) {
    return tune({"level_music",
                 0.42f,
                 {{220.0f, 261.6f, 329.6f},
                  {174.6f, 220.0f, 261.6f},
                  {261.6f, 329.6f, 392.0f},
                  {196.0f, 246.9f, 293.7f}},
                 {440.0f, 523.3f, 659.3f, 523.3f, 349.2f, 440.0f, 523.3f, 440.0f, 392.0f, 523.3f,
                  659.3f, 784.0f, 392.0f, 493.9f, 587.3f, 493.9f},
                 0.3f},
                rate);
}

} // namespace

std::int16_t toPcm(float value) {
    return std::int16_t(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
}

std::vector<SynthClip> synthesizeClips(int sampleRate) {
    std::vector<SynthClip> clips;
    clips.reserve(10);
    clips.push_back(finish(click(sampleRate)));
    clips.push_back(finish(typing(sampleRate)));
    clips.push_back(finish(horn(sampleRate)));
    clips.push_back(finish(engine(sampleRate)));
    clips.push_back(finish(ambience(sampleRate)));
    clips.push_back(finish(melody("coin", sampleRate, {988.0f, 1319.0f}, 0.08f, 0.27f, true)));
    clips.push_back(finish(
        melody("fail", sampleRate, {440.0f, 370.0f, 311.0f, 262.0f}, 0.18f, 0.35f, false)));
    clips.push_back(finish(
        melody("complete", sampleRate, {523.0f, 659.0f, 784.0f, 1047.0f}, 0.13f, 0.5f, true)));
    clips.push_back(finish(menuMusic(sampleRate)));
    clips.push_back(finish(levelMusic(sampleRate)));
    return clips;
}

} // namespace eng
