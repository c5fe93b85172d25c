/*
 * Keeps time for a sound source without producing sound. Starts are stamped with real time and
 * counted by clip name in ClipStarts, and whether a clip still sounds follows from its length.
 * update drops what has ended.
 */
#include "platform/builtin/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace tb {

void AudioSource::awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    playing_ = clip != nullptr;
    paused_ = false;
    startedAt_ = engine().time().realtime;
    if (!playing_) return;
    ++playCount_;
    engine().service<ClipStarts>().started(clip->name);
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    engine().service<ClipStarts>().started(oneShot->name);
    oneShots_.push_back({std::move(oneShot), volumeScale, engine().time().realtime});
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    // Pitch shortens the clip: 1.2 s at pitch 2 ends after 0.6 s. The 0.01 floor avoids dividing
    // by zero.
    return engine().time().realtime - startedAt_ < clip->length / std::max(0.01f, std::abs(pitch));
}

void AudioSource::update() {
    double now = engine().time().realtime;
    std::erase_if(oneShots_, [&](const OneShot& s) { return now - s.startedAt >= s.clip->length; });
    // Records the natural end, so that turning on `loop` later does not revive the clip.
    if (playing_ && !loop && !isPlaying()) playing_ = false;
}

void registerAudioSource(Registry& r) {
    r.add<AudioSource>()
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop);
}

}  // namespace tb
