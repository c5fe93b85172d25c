/*
 * Synthesises the driving sounds sample by sample from sines, simple waveforms and filtered noise.
 * Each function sizes its buffer from the requested length, sums its layers at each sample's time,
 * and finishes with a normalize call at its own level, from 0.55 to 0.85. The functions share no
 * state and can be called in any order. Several fit their cycles or beeps to the length so that
 * the end meets the start when looped.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio/recipes.h"
#include "platform/audio/synth_tools.h"

namespace tb::audio::recipes {

using namespace tools;

std::vector<float> engineLoop(double length) {
    // Firing pulses of an idling six-cylinder diesel: whole cycles in the loop, so it joins.
    const double f0 = 30.0;
    // The tones below run at 15, 30, 60 and 120 Hz, all multiples of 15, so a length holding whole
    // 15 Hz cycles ends them all in phase. A tone off that grid would click at the join.
    size_t n = samplesFor(wholeCycles(length, 15.0));
    std::vector<float> s(n);
    Noise noise(7);
    OnePole rumble = OnePole::lowpass(900), hiss = OnePole::lowpass(2500);
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        double ph = f0 * t;
        float pulse = float(std::exp(-(ph - std::floor(ph)) * 7.0));
        float sub = float(std::sin(kTau * 15.0 * t)) * 0.25f;
        float body = float(std::sin(kTau * f0 * t)) * 0.6f + float(std::sin(kTau * 2 * f0 * t)) * 0.35f +
                     float(std::sin(kTau * 4 * f0 * t)) * 0.12f;
        float combustion = hiss(noise.next()) * pulse * 0.9f;
        s[i] = rumble(pulse * 0.9f + body + sub + combustion);
    }
    normalize(s, 0.75f);
    return s;
}

std::vector<float> horn(int item, double length) {
    // One row per item, in Hz; a 0 marks a tone that is left out. The item indexes the table
    // directly, so it must be 0 to 5.
    static const double chords[6][3] = {{185, 233, 277}, {220, 277, 330}, {147, 185, 220},
                                        {262, 330, 0},   {330, 415, 494}, {98, 123, 147}};
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    double phase[3] = {0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        float v = 0;
        for (int k = 0; k < 3; ++k) {
            double f = chords[item][k];
            if (f <= 0) continue;
            // Item 3 alternates its two tones, the others sound them together.
            if (item == 3 && ((int(t / 0.3) % 2) != k)) {
                // The silent tone's phase keeps advancing, so it comes back in step rather than
                // where it stopped. The 262 Hz tone has the first 0.3 s, the 330 Hz tone the next.
                phase[k] += f / kSampleRate;
                continue;
            }
            double vib = 1.0 + 0.004 * std::sin(kTau * 5.5 * t);
            // Phase is summed in cycles because the vibrato changes the frequency at each sample:
            // 220 Hz swings between 219.12 and 220.88.
            phase[k] += f * vib / kSampleRate;
            v += softSaw(phase[k], f);
        }
        s[i] = v * envelope(t, length, 0.04, 0.15);
    }
    normalize(s, 0.8f);
    return s;
}

std::vector<float> airBrake(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    Noise noise(11);
    float prev = 0;
    OnePole smooth = OnePole::lowpass(7000);
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        float w = noise.next();
        float high = w - prev;  // a first difference leaves the hiss
        prev = w;
        // A 5 ms linear rise meets the decay at 1, so there is no step between them; half a second
        // in, the decay is down to about 0.11.
        float env =
            float(t < 0.005 ? t / 0.005 : std::exp(-(t - 0.005) * 4.5)) * envelope(t, length, 0.001, 0.05);
        s[i] = smooth(high) * env;
    }
    normalize(s, 0.7f);
    return s;
}

std::vector<float> collisionAlarm(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    // Whole beeps in the loop, about four a second.
    double beat = length / std::max(1.0, std::round(length / 0.25));
    // For a 1.1 s clip, 4.4 rounds to 4 beats of 0.275 s. The minimum of one beat keeps a very
    // short clip from dividing by zero.
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        int step = int(t / beat);
        double f = step % 2 ? 660 : 880;
        double local = t - step * beat;
        s[i] = squareish(f * t) * envelope(local, beat, 0.005, 0.01);
    }
    normalize(s, 0.6f);
    return s;
}

std::vector<float> carAlarm(double length) {
    size_t n = samplesFor(length);
    double sweeps = std::max(1.0, std::round(length * 2.0));
    std::vector<double> inc(n);
    double total = 0;
    // The first pass only stores the cycles each sample advances and their total, since the
    // correction needs the whole sum. The pitch moves between 600 and 1400 Hz.
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        double sweep = 0.5 - 0.5 * std::cos(kTau * sweeps / length * t);  // up and down about twice a second
        inc[i] = (600 + 800 * sweep) / kSampleRate;
        total += inc[i];
    }
    // Stretch the frequencies a hair so the loop holds whole cycles and joins.
    double fit = std::round(total) / total;
    std::vector<float> s(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        // A triangle wave: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
        s[i] = float(2.0 * std::fabs(2.0 * (phase - std::floor(phase + 0.5))) - 1.0);
        phase += inc[i] * fit;
    }
    normalize(s, 0.55f);
    return s;
}

std::vector<float> crash(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    Noise noise(19);
    OnePole low = OnePole::lowpass(1800);
    const double partials[5] = {311, 523, 877, 1290, 2130};
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        double thumpF = 30 + 40 * std::exp(-t * 12);
        float thump = float(std::sin(kTau * thumpF * t) * std::exp(-t * 9));
        float debris = low(noise.next()) * float(std::exp(-t * 5));
        float metal = 0;
        // Higher partials die away faster, with decay rates from 6 to 14, so the ring darkens as
        // it fades.
        for (int k = 0; k < 5; ++k)
            metal += float(std::sin(kTau * partials[k] * t) * std::exp(-t * (6 + k * 2)));
        s[i] = (thump * 1.2f + debris * 1.5f + metal * 0.25f) * envelope(t, length, 0.001, 0.05);
    }
    normalize(s, 0.85f);
    return s;
}

std::vector<float> gearShift(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    Noise noise(23);
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        float v = 0;
        // Two 12 ms noise clicks surround a 120 Hz thud that starts at 0.05 s; a clip of 0.14 s or
        // less has no second click.
        for (double at : {0.0, 0.14}) {
            double u = t - at;
            if (u >= 0 && u < 0.012) v += noise.next() * float(1 - u / 0.012) * 0.7f;
        }
        double u = t - 0.05;
        if (u >= 0) v += float(std::sin(kTau * 120 * u) * std::exp(-u * 40));
        s[i] = v * envelope(t, length, 0.0005, 0.02);
    }
    normalize(s, 0.7f);
    return s;
}

std::vector<float> reverseBeep(double length) {
    size_t n = samplesFor(length);
    std::vector<float> s(n);
    // On for the first half of the loop, off for the rest.
    double onFor = length * 0.5;
    for (size_t i = 0; i < n; ++i) {
        double t = timeOf(i);
        // The envelope spans onFor rather than the clip, so the fade-out falls at the end of the
        // beep. The loop then joins in silence, whatever the tone's phase.
        float on = t < onFor ? envelope(t, onFor, 0.005, 0.005) : 0;
        s[i] = float(std::sin(kTau * 1000 * t) + 0.2 * std::sin(kTau * 3000 * t)) * on;
    }
    normalize(s, 0.55f);
    return s;
}

}  // namespace tb::audio::recipes
