// The window's sound without a window: a device search that fails quietly but for the reason it
// gives.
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
