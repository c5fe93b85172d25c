#pragma once
// A sound emitter. Headless runs keep time with the clip's length so that "is it still playing"
// has the answer a player would hear; the windowed game mixes what is playing.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace tb {

class Registry;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float volume = 1;
    float pitch = 1;

    void Play();
    void Stop();
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    bool isPlaying() const;

    // For the mixer: one-shots still sounding, with their start time.
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volume;
        double startedAt;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    double playStartedAt() const { return startedAt_; }
    bool playing() const { return playing_; }
    bool paused() const { return paused_; }
    int playCount() const { return playCount_; }  // how many times Play started the clip

    void awake() override;
    void update() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;
    int playCount_ = 0;
    std::vector<OneShot> oneShots_;
};

// How often each clip has started (a Play or a one-shot), by the clip's name: what a sim script
// can expect to have been heard, as a player would have heard it.
class ClipStarts : public EngineService {
public:
    explicit ClipStarts(Engine& /*engine*/) {}
    void started(const std::string& clip) { ++counts_[clip]; }
    int count(std::string_view clip) const {
        auto it = counts_.find(clip);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, int, std::less<>> counts_;
};

void registerAudioSource(Registry& registry);

}  // namespace tb
