#pragma once
// The game's sounds, made by code: nothing recorded, nothing downloaded. Each clip of the
// catalogue is rendered once into a mono buffer at kSampleRate; loops are built to join
// without a click. content/audio/clips.json lists the same names and lengths, so that
// headless runs know when a one-shot ends.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tb::audio {

inline constexpr int kSampleRate = 44100;

struct ClipInfo {
    const char* name;
    double seconds;
    bool loops;  // made to be played in a loop
    const char* what;
};

// Every clip the game names, with its length. Horn items are horn0 .. horn5.
const std::vector<ClipInfo>& catalogue();
const ClipInfo* findClip(std::string_view name);

// Which recipe makes a clip: the catalogue's own names make themselves; any other name is
// matched by the words in it ("..._alarm", "...buy...", "...win...") and falls back to "blip",
// so that every clip a scene names makes some sound.
std::string_view recipeFor(std::string_view clipName);

// The clip's samples in -1..1, `seconds` long (the length content/audio/clips.json gives it;
// 0: the catalogue's). Loops are fitted so that they join.
std::vector<float> synthesize(std::string_view name, double seconds = 0);

struct ClipBuffer {
    std::string name;
    std::vector<float> samples;
};

// Renders each clip on first use and keeps it. Main thread only; the buffers it hands out are
// immutable and shared with the mixer.
class ClipCache {
public:
    std::shared_ptr<const ClipBuffer> get(const std::string& name, double seconds);

private:
    std::vector<std::shared_ptr<const ClipBuffer>> clips_;
};

}  // namespace tb::audio
