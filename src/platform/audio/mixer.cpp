/*
 * Keeps a table of playing voices and renders it into interleaved float samples, one buffer per
 * call. setVoices updates what each voice should do, while mix moves the read heads and gains and
 * erases voices that have ended. Every method here takes the same mutex, so a buffer is rendered
 * from one consistent set of voices and one master level.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace tb::audio {

void Mixer::setVoices(const std::vector<VoiceRequest>& wanted) {
    std::lock_guard lock(mutex_);
    // Marked as stopping first and unmarked below when still wanted, so a voice missing from the
    // list, or requested with an empty clip, fades out.
    for (auto& [id, v] : voices_) v.stopping = true;
    for (const VoiceRequest& w : wanted) {
        if (!w.clip || w.clip->samples.empty()) continue;
        auto [it, fresh] = voices_.try_emplace(w.id);
        Voice& v = it->second;
        if (!fresh && v.want.clip != w.clip) {
            // Same sound, new clip: start it over.
            v.position = 0;
            v.finished = false;
        }
        v.want = w;
        v.stopping = false;
    }
}

void Mixer::setMasterVolume(float v) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(v, 0.0f, 1.0f);
}

int Mixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [id, v] : voices_) n += !v.finished && !(v.stopping && v.gain == 0);
    return n;
}

void Mixer::mix(float* out, int frames, int channels) {
    std::fill(out, out + size_t(frames) * size_t(channels), 0.0f);
    std::lock_guard lock(mutex_);
    double rate = double(kSampleRate) / double(deviceRate_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const std::vector<float>& s = v.want.clip->samples;
        float target = v.stopping || v.finished ? 0.0f : std::clamp(v.want.volume, 0.0f, 4.0f) * master_;
        float start = v.gain;
        // Clip samples per output frame: at pitch 2 with equal rates the head advances two
        // samples. The lower bound keeps it moving.
        double step = std::clamp(double(v.want.pitch), 0.05, 4.0) * rate;
        const size_t n = s.size();
        for (int f = 0; f < frames && !v.finished; ++f) {
            // Using f + 1 lands on the target in the last frame: 0 to 0.8 over 4 frames gives 0.2,
            // 0.4, 0.6, 0.8.
            float g = start + (target - start) * float(f + 1) / float(frames);
            size_t i = size_t(v.position);
            float frac = float(v.position - double(i));
            size_t j = i + 1;
            // The last sample blends into the first in a loop and holds its own value otherwise.
            if (j >= n) j = v.want.loop ? 0 : i;
            float sample = s[i] + (s[j] - s[i]) * frac;
            for (int c = 0; c < channels; ++c) out[size_t(f) * size_t(channels) + size_t(c)] += sample * g;
            v.position += step;
            if (v.position >= double(n)) {
                if (v.want.loop)
                    v.position = std::fmod(v.position, double(n));
                else
                    v.finished = true;
            }
        }
        v.gain = target;
        // A voice the game dropped is forgotten once faded out; a finished one-shot is kept
        // (silent) while the game still asks for it, so it is not started again.
        if (v.stopping && (v.gain == 0 || v.finished))
            it = voices_.erase(it);
        else
            ++it;
    }
    // A soft limit instead of hard clipping when many sounds pile up.
    for (size_t i = 0; i < size_t(frames) * size_t(channels); ++i) {
        float x = out[i];
        out[i] =
            std::fabs(x) < 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) / 0.2f), x);
    }
}

}  // namespace tb::audio
