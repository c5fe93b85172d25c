#pragma once
// The building blocks of the synthesised sounds: a repeatable noise source, a one-pole filter,
// envelopes and a few band-limited waveforms.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/synth.h"

namespace tb::audio::tools {

inline constexpr double kTau = 6.283185307179586;

// A small deterministic noise source, so that every run makes the same sounds.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

struct OnePole {
    float a = 0, y = 0;
    static OnePole lowpass(double cutoff) { return {float(1.0 - std::exp(-kTau * cutoff / kSampleRate)), 0}; }
    float operator()(float x) { return y += a * (x - y); }
};

inline size_t samplesFor(double seconds) { return size_t(std::lround(seconds * kSampleRate)); }
inline double timeOf(size_t i) { return double(i) / kSampleRate; }

// The loop length nearest `length` that holds whole cycles of `hz`, so the loop joins.
inline double wholeCycles(double length, double hz) { return std::max(1.0, std::round(length * hz)) / hz; }

// Attack, then hold until `release` before the end, then fade out.
inline float envelope(double t, double length, double attack, double release) {
    if (t < attack) return float(t / attack);
    if (t > length - release) return float(std::max(0.0, (length - t) / release));
    return 1;
}

// A sawtooth from its first harmonics, so that it does not alias.
inline float softSaw(double phase, double freq) {
    int harmonics = std::max(1, int(4000.0 / std::max(freq, 1.0)));
    float s = 0;
    for (int k = 1; k <= harmonics; ++k) s += float(std::sin(kTau * phase * k) / k);
    return s * 0.6f;
}

inline float squareish(double phase) {
    return float(std::sin(kTau * phase) + std::sin(kTau * 3 * phase) / 3 + std::sin(kTau * 5 * phase) / 5);
}

inline void normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

// Blends the tail over the head so that a loop of noise-like sound joins smoothly, then cuts
// the tail off: the result is `seconds` long.
inline void crossfadeLoop(std::vector<float>& s, double seconds, double fade) {
    size_t n = samplesFor(seconds), f = samplesFor(fade);
    if (s.size() < n + f) return;
    for (size_t i = 0; i < f; ++i) {
        float w = float(i) / float(f);
        s[i] = s[i] * w + s[n + i] * (1 - w);
    }
    s.resize(n);
}

inline float bell(double t, double f, double decay) {
    if (t < 0) return 0;
    double e = std::exp(-t * decay) * std::min(1.0, t / 0.002);
    return float(e * (std::sin(kTau * f * t) + 0.5 * std::sin(kTau * f * 2.76 * t) * std::exp(-t * decay)));
}

inline float note(double t, double f, double length) {
    if (t < 0 || t > length) return 0;
    double e = std::min(1.0, t / 0.01) * std::exp(-t * 3.0) * std::min(1.0, (length - t) / 0.05);
    return float(
        e * (std::sin(kTau * f * t) + 0.35 * std::sin(kTau * 2 * f * t) + 0.1 * std::sin(kTau * 3 * f * t)));
}

}  // namespace tb::audio::tools
