#pragma once
// The windowed game's sound: each frame, the active audio sources of the scene become the
// mixer's voices (clip name -> synthesised clip, volume, pitch, loop, one-shots) at the game's
// sound volume, and an SDL audio device plays the mix. Without an audio device the game runs
// silent, saying so once.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/builtin/audio_source.h"
#include "platform/core/engine.h"

namespace tb::audio {

// What the scene wants to hear this frame. Kept apart from the device so tests can read it.
class VoiceTracker {
public:
    std::vector<VoiceRequest> gather(Engine& engine, ClipCache& clips);

private:
    struct Source {
        Ref<AudioSource> ref;
        uint64_t serial = 0;
    };
    uint64_t serialOf(AudioSource& s);
    uint64_t idFor(uint64_t serial, uint64_t part);

    std::unordered_map<const AudioSource*, Source> sources_;
    std::unordered_map<uint64_t, uint64_t> ids_;  // (serial, part) hash -> voice id
    uint64_t nextSerial_ = 1, nextId_ = 1;
    std::vector<std::string> checked_;  // clip names already matched to a recipe
};

class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the default output device. False (with the reason) leaves the game silent; the
    // sound libraries' own account of the search stays off the terminal.
    bool open(std::string& error);
    // After each engine frame: the voices and the volume of AppServices::soundVolume().
    void update();
    // The mixer's level at full sound volume, with headroom for many voices at once.
    static constexpr float kFullVolume = 0.8f;
    void setPaused(bool paused);
    Mixer& mixer() { return *mixer_; }

private:
    Engine& engine_;
    ClipCache clips_;
    VoiceTracker tracker_;
    std::unique_ptr<Mixer> mixer_;
    uint32_t device_ = 0;
};

}  // namespace tb::audio
