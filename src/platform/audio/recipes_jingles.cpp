/*
 * Renders jingles, interface sounds and two long loops as mono float samples, each computed from
 * its time in seconds. The functions size a buffer with samplesFor, sum their voices sample by
 * sample, shape the ends, and finish with normalize, which brings the loudest sample to a set
 * peak. Because of that last step, the factors inside a sum matter only relative to one another. A
 * voice starts late by being given a shifted time: bell and note return 0 while it is negative.
 * Nothing is kept between calls and noise seeds are fixed, so equal lengths give equal samples.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio/recipes.h"
#include "platform/audio/synth_tools.h"

namespace tb::audio::recipes {

using namespace tools;

std::vector<float> cash(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    Noise noise(3);
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        // The noise burst falls linearly from 0.6 to nothing over 20 ms, covering the start of the
        // first bell at 10 ms.
        float click = t < 0.02 ? noise.next() * float(1 - t / 0.02) * 0.6f : 0;
        s[i] = click + bell(t - 0.01, 1318.5, 7) + bell(t - 0.09, 1760, 6) * 0.9f +
               bell(t - 0.12, 2637, 9) * 0.35f;
        // Fades the last 50 ms to zero; the bells decay exponentially and would otherwise be cut
        // off while still sounding.
        s[i] *= envelope(t, length, 0.001, 0.05);
    }
    normalize(s, 0.75f);
    return s;
}

std::vector<float> purchase(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        s[i] = (bell(t, 1046.5, 9) + bell(t - 0.11, 1568, 8)) * envelope(t, length, 0.001, 0.05);
    }
    normalize(s, 0.7f);
    return s;
}

std::vector<float> finishJingle(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        float v = 0;
        // Notes start at 0, 0.13, 0.26 and 0.39 s and overlap, being 0.5 s long. The last runs 1.2
        // s and ends at 1.59 s, just inside the catalogue's 1.6 s; a shorter clip cuts it.
        for (int k = 0; k < 4; ++k) v += note(t - k * 0.13, notes[k], k == 3 ? 1.2 : 0.5);
        for (int k = 0; k < 3; ++k) v += note(t - 0.52, notes[k], 1.05) * 0.5f;  // the closing chord
        s[i] = v * envelope(t, length, 0.001, 0.06);
    }
    normalize(s, 0.75f);
    return s;
}

std::vector<float> failJingle(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    const double notes[4] = {392.0, 369.99, 349.23, 329.63};
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        float v = 0;
        for (int k = 0; k < 4; ++k) {
            // Starts are 0.25 s apart and the first three notes last 0.24 s, which leaves a 10 ms
            // gap. The last one sounds from 0.75 to 1.55 s.
            double start = k * 0.25, len = k == 3 ? 0.8 : 0.24;
            double u = t - start;
            if (u < 0 || u > len) continue;
            double vib = k == 3 ? 1 + 0.01 * std::sin(kTau * 6 * u) : 1;
            // Both ramps reach zero at the note's edges, so it starts and stops without a click.
            float e = float(std::min(1.0, u / 0.01) * std::min(1.0, (len - u) / 0.06));
            v += squareish(notes[k] * vib * u) * e * 0.5f;
        }
        s[i] = v * envelope(t, length, 0.001, 0.06);
    }
    normalize(s, 0.6f);
    return s;
}

std::vector<float> ambient(double length) {
    // Noise does not repeat, so `fade` extra seconds are rendered for crossfadeLoop to blend over
    // the head. For 8 s that is 0.5 s more, cut off again afterwards.
    const double loop = length, fade = std::min(0.5, length * 0.25);
    size_t n = samplesFor(loop + fade);
    std::vector<float> s(n);
    Noise noise(29);
    float brown = 0;
    OnePole low = OnePole::lowpass(500);
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        // The 0.995 leak keeps this running sum of noise bounded; a plain sum would drift away.
        brown = brown * 0.995f + noise.next() * 0.05f;
        // Both sines complete whole cycles in one loop, two and three, so the gust has the same
        // strength at the seam. It stays within 0.2 to 1.
        float gust = float(0.6 + 0.4 * std::sin(kTau * t / loop * 2) * std::sin(kTau * t / loop * 3));
        float hum = float(std::sin(kTau * 50 * t)) * 0.05f;
        s[i] = low(brown) * gust + hum;
    }
    crossfadeLoop(s, loop, fade);
    normalize(s, 0.4f);
    return s;
}

std::vector<float> menuMusic(double length) {
    // 120 beats a minute, four chords of two bars: C, A minor, F, G, played for `length`.
    const double beat = 0.5;
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    const double chords[4][3] = {
        {261.63, 329.63, 392.0}, {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {196.0, 246.94, 293.66}};
    const double bass[4] = {65.41, 55.0, 87.31, 98.0};
    const double melody[16] = {659.25, 783.99, 880.0,  783.99, 659.25, 587.33, 523.25, 587.33,
                               523.25, 587.33, 659.25, 523.25, 587.33, 659.25, 783.99, 587.33};
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        // The tune repeats every 16 s. At t = 9.3, chord is 2 and ct is 1.3, the beat is 0.3 s
        // old, and the melody plays note 9.
        double tm = std::fmod(t, 16.0);
        int chord = std::min(3, int(tm / 4.0));
        double ct = tm - chord * 4.0;
        float pad = 0;
        for (double f : chords[chord])
            pad += float(std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t));
        pad *= envelope(ct, 4.0, 0.3, 0.35) * 0.18f;
        double bt = std::fmod(t, beat);
        // The bass is plucked anew on each beat and ramps to zero at both ends of it. Chords
        // change on a beat, so the jump in pitch falls where the bass is silent.
        float b = float(std::sin(kTau * bass[chord] * t) * std::exp(-bt * 5) * std::min(1.0, bt / 0.005) *
                        std::min(1.0, (beat - bt) / 0.01)) *
                  0.5f;
        int mi = std::min(15, int(tm / 1.0));
        float m = note(tm - mi * 1.0, melody[mi], 0.95) * 0.35f;
        // Only the pad needs the fade over the whole clip: at 16 s the bass and melody have
        // already come to rest.
        pad *= envelope(t, length, 0.01, 0.05);
        s[i] = pad + b + m;
    }
    normalize(s, 0.5f);
    return s;
}

std::vector<float> click(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        s[i] = float(std::sin(kTau * 1800 * t) * std::exp(-t * 90)) * envelope(t, length, 0.0005, 0.01);
    }
    normalize(s, 0.5f);
    return s;
}

std::vector<float> errorBuzz(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        // Two short buzzes.
        double u = std::fmod(t, length * 0.5);
        // The envelope runs on u, which restarts halfway. With 0.4 s the buzzes fill 0 to 0.18 and
        // 0.2 to 0.38 s, with silence between and after.
        s[i] =
            squareish(110 * t) * envelope(u, length * 0.45, 0.005, 0.03) * (t < length * 0.95 ? 1.0f : 0.0f);
    }
    normalize(s, 0.55f);
    return s;
}

std::vector<float> boxOpen(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    Noise noise(31);
    OnePole low = OnePole::lowpass(1200);
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        float rustle = low(noise.next()) * float(std::exp(-t * 9)) * 1.5f;
        // The chimes climb at 0.1 s steps over the dying rustle; a clip under 0.38 s never reaches
        // the third.
        float chime =
            bell(t - 0.18, 1568, 5) * 0.6f + bell(t - 0.28, 2093, 5) * 0.5f + bell(t - 0.38, 2637, 6) * 0.4f;
        s[i] = (rustle + chime) * envelope(t, length, 0.002, 0.05);
    }
    normalize(s, 0.7f);
    return s;
}

// A neutral blip for a clip no recipe knows, so that nothing the game plays is silent.
std::vector<float> blip(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        s[i] = float(std::sin(kTau * 660 * t) * std::exp(-t * 12)) * envelope(t, length, 0.002, 0.02);
    }
    normalize(s, 0.4f);
    return s;
}

}  // namespace tb::audio::recipes
