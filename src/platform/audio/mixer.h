#pragma once
// Mixes the voices the game wants into the audio device's buffers. The main thread says once a
// frame which voices should sound (setVoices); the device's thread pulls samples (mix). A
// voice keeps its own read head, so a pitch that changes every frame (the engine's revs) bends
// the sound smoothly instead of jumping; gains glide across a buffer to avoid clicks.
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/synth.h"

namespace tb::audio {

struct VoiceRequest {
    uint64_t id = 0;  // the same id from frame to frame is the same sound going on
    std::shared_ptr<const ClipBuffer> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

class Mixer {
public:
    explicit Mixer(int deviceRate = kSampleRate) : deviceRate_(deviceRate > 0 ? deviceRate : kSampleRate) {}

    // Main thread. Voices missing from the list stop (with a short fade); new ids start at the
    // beginning of their clip.
    void setVoices(const std::vector<VoiceRequest>& voices);
    // Device thread: `frames` interleaved frames of `channels` floats.
    void mix(float* out, int frames, int channels);

    void setMasterVolume(float v);
    // Voices still sounding (not finished and not faded out).
    int activeVoices() const;

private:
    struct Voice {
        VoiceRequest want;
        double position = 0;  // in clip samples
        float gain = 0;       // gain reached at the end of the last buffer
        bool finished = false;
        bool stopping = false;
    };
    mutable std::mutex mutex_;
    std::unordered_map<uint64_t, Voice> voices_;
    int deviceRate_;
    float master_ = 0.8f;
};

}  // namespace tb::audio
