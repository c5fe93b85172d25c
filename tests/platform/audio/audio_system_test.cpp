// The window's sound without a window: the game's sound volume reaching the mix, and a device
// search that fails quietly but for the reason it gives.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/audio/audio_system.h"
#include "support/game_test.h"

namespace tb::audio {
namespace {

const char* kEngineRunning = R"({"objects": [
  {"name": "Engine", "components": [{"type": "AudioSource", "clip": "engine", "loop": true, "playOnAwake": true}]}]})";

// The mean square of the next buffers.
float loudness(AudioSystem& sound) {
    std::vector<float> out(1024 * 2);
    double e = 0;
    for (int buffer = 0; buffer < 4; ++buffer) {
        sound.mixer().mix(out.data(), 1024, 2);
        for (float v : out) e += double(v) * v;
    }
    return float(e / double(4 * out.size()));
}

TEST(AudioSystem, TheSoundVolumeScalesEverythingThatPlays) {
    tbtest::GameTest t;
    t.loadText("audio", kEngineRunning);
    t.frames(1);
    struct Case {
        float volume, share;  // of the loudness at full volume (a square: half the volume, a quarter)
    } cases[] = {{0.5f, 0.25f}, {0.1f, 0.01f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        // Two mixers playing the same engine from the same start, one at full volume.
        AudioSystem full(t.engine), turned(t.engine);
        t.engine.app().setSoundVolume(1);
        full.update();
        t.engine.app().setSoundVolume(c.volume);
        turned.update();
        float reference = loudness(full);
        ASSERT_GT(reference, 1e-5f);
        EXPECT_NEAR(loudness(turned) / reference, c.share, 0.01f) << "volume " << c.volume;
    }
}

// Runs `f` with the process's stderr going to a file; returns what was written there.
template <class F>
std::string stderrOf(F&& f) {
    std::string path = ::testing::TempDir() + "/stderr_" + std::to_string(::getpid());
    std::fflush(stderr);
    int saved = dup(2);
    FILE* file = std::fopen(path.c_str(), "w");
    dup2(fileno(file), 2);
    f();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(file);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path.c_str());
    return text.str();
}

TEST(AudioSystem, NoSoundCardGivesTheReasonAndLeavesTheTerminalAlone) {
    // ALSA asked for a card that is not there: without care it explains its search on stderr.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:42", 1);
    tbtest::GameTest t;
    AudioSystem sound(t.engine);
    std::string error;
    bool opened = true;
    std::string printed = stderrOf([&] { opened = sound.open(error); });
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
    EXPECT_FALSE(opened);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace tb::audio
