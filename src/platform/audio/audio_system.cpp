#include "platform/audio/audio_system.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>

namespace tb::audio {

uint64_t VoiceTracker::serialOf(AudioSource& s) {
    auto& entry = sources_[&s];
    // A source freed and another made at the same address is a different source.
    if (!entry.ref || entry.ref.get() != &s) {
        entry.ref = Ref<AudioSource>(&s);
        entry.serial = nextSerial_++;
    }
    return entry.serial;
}

uint64_t VoiceTracker::idFor(uint64_t serial, uint64_t part) {
    uint64_t key = serial * 0x9E3779B97F4A7C15ull ^ part;
    auto [it, fresh] = ids_.try_emplace(key, 0);
    if (fresh) it->second = nextId_++;
    return it->second;
}

std::vector<VoiceRequest> VoiceTracker::gather(Engine& engine, ClipCache& clips) {
    std::vector<VoiceRequest> out;
    auto clipFor = [&](const std::shared_ptr<AudioClip>& clip) -> std::shared_ptr<const ClipBuffer> {
        if (!clip) return nullptr;
        // Matching a name against the recipes' words is done once per name, not every frame.
        if (std::find(checked_.begin(), checked_.end(), clip->name) == checked_.end()) {
            checked_.push_back(clip->name);
            if (recipeFor(clip->name) == "blip")
                engine.log().info("no recipe for the clip \"" + clip->name + "\": it plays a blip");
        }
        return clips.get(clip->name, clip->length);
    };
    for (AudioSource* s : engine.findObjectsOfType<AudioSource>()) {
        if (!s->isActiveAndEnabled() || s->mute) continue;
        uint64_t serial = serialOf(*s);
        if (s->playing() && !s->paused() && s->clip) {
            // Each Play starts the clip over: the play count is part of the voice's identity.
            if (auto buffer = clipFor(s->clip))
                out.push_back(
                    {idFor(serial, uint64_t(s->playCount()) << 1), buffer, s->volume, s->pitch, s->loop});
        }
        for (const AudioSource::OneShot& shot : s->oneShots()) {
            auto buffer = clipFor(shot.clip);
            if (!buffer) continue;
            uint64_t when = uint64_t(shot.startedAt * 1e6) << 1 | 1;
            out.push_back({idFor(serial, when ^ std::hash<std::string>{}(shot.clip->name)), buffer,
                           s->volume * shot.volume, s->pitch, false});
        }
    }
    // Forget sources that are gone, and ids nobody asked for this frame.
    std::erase_if(sources_, [](const auto& kv) { return !kv.second.ref; });
    if (ids_.size() > 4 * out.size() + 64) {
        std::unordered_map<uint64_t, uint64_t> keep;
        for (const auto& [key, id] : ids_)
            for (const VoiceRequest& v : out)
                if (v.id == id) keep.emplace(key, id);
        ids_.swap(keep);
    }
    return out;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), mixer_(std::make_unique<Mixer>()) {}

AudioSystem::~AudioSystem() {
    if (device_) SDL_CloseAudioDevice(device_);
}

namespace {
void audioCallback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(user);
    mixer->mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2), 2);
}

void ignoreAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                const char* /*fmt*/, ...) {}

// ALSA writes every step of a failed device search to stderr itself (eight lines on a machine
// without a sound card) before SDL hands over the one reason that matters. SDL loads ALSA at
// run time; loading the same library first and giving it a silent error handler quiets it
// wherever SDL then uses it. The library stays loaded for SDL.
void quietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsa);
}
}  // namespace

bool AudioSystem::open(std::string& error) {
    quietAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audioCallback;
    want.userdata = mixer_.get();
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    // A new device starts paused, so nothing is mixed before this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioSystem::update() {
    mixer_->setVoices(tracker_.gather(engine_, clips_));
    mixer_->setMasterVolume(kFullVolume * engine_.app().soundVolume());
}

void AudioSystem::setPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace tb::audio
