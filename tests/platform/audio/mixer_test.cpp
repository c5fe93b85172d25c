/*
 * Plays clips through a Mixer with no sound device. setVoices gives it the full list of wanted
 * voices, mix then fills the next stereo buffer, and the energy of that buffer or the count of
 * active voices shows what is sounding. Voices are matched by id from one list to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/mixer.h"

namespace tb::audio {
namespace {

std::shared_ptr<const ClipBuffer> tone(size_t samples, float level = 0.5f) {
    auto c = std::make_shared<ClipBuffer>();
    c->name = "tone";
    for (size_t i = 0; i < samples; ++i) c->samples.push_back(level * float(std::sin(double(i) * 0.05)));
    return c;
}

// The sum of squares grows with the square of the volume. Measuring also moves the mixer on by
// that many frames.
float energy(Mixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2);
    m.mix(out.data(), frames, 2);
    float e = 0;
    for (float v : out) e += v * v;
    return e;
}

// How many 256-frame buffers until the mixer has nothing sounding.
int buffersUntilSilent(Mixer& m, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
        energy(m, 256);
        if (m.activeVoices() == 0) return i;
    }
    return limit;
}

// 25600 samples in 256-frame buffers last 100 buffers at pitch 1, 50 at pitch 2 and 200 at 0.5.
TEST(Mixer, PitchSetsHowFastAClipPlays) {
    auto clip = tone(25600);
    for (auto [pitch, buffers] : {std::pair{1.0f, 100}, std::pair{2.0f, 50}, std::pair{0.5f, 200}}) {
        SCOPED_TRACE(pitch);
        Mixer m;
        m.setVoices({{1, clip, 1, pitch, false}});
        EXPECT_NEAR(buffersUntilSilent(m), buffers, 1);
    }
}

TEST(Mixer, LoopsGoOnAndDroppedVoicesFadeOut) {
    auto clip = tone(1000);
    Mixer m;
    m.setVoices({{7, clip, 1, 1, true}});
    for (int i = 0; i < 40; ++i) EXPECT_GT(energy(m, 256), 0);
    EXPECT_EQ(m.activeVoices(), 1);
    m.setVoices({});
    EXPECT_GT(energy(m, 256), 0);  // faded, not cut
    EXPECT_EQ(m.activeVoices(), 0);
    EXPECT_EQ(energy(m, 256), 0);
}

TEST(Mixer, AFinishedOneShotIsNotStartedAgainWhileStillAskedFor) {
    auto clip = tone(512);
    Mixer m;
    std::vector<VoiceRequest> want = {{3, clip, 1, 1, false}};
    m.setVoices(want);
    buffersUntilSilent(m);
    m.setVoices(want);  // the game still lists it until it notices the end
    EXPECT_EQ(energy(m, 256), 0);
    m.setVoices({{4, clip, 1, 1, false}});  // a new id is a new sound
    EXPECT_GT(energy(m, 256), 0);
}

TEST(Mixer, VolumeScalesAndTheLimiterHoldsAPileUp) {
    auto clip = tone(100000, 0.9f);
    Mixer quiet, loud;
    quiet.setVoices({{1, clip, 0.25f, 1, true}});
    loud.setVoices({{1, clip, 1, 1, true}});
    energy(quiet, 256), energy(loud, 256);  // past the first buffer's glide
    // A quarter of the volume gives a sixteenth of the energy, hence the 16.
    EXPECT_NEAR(energy(quiet, 256) * 16, energy(loud, 256), energy(loud, 256) * 0.01f);

    Mixer pile;
    std::vector<VoiceRequest> many;
    // Twelve equal tones in step would peak near 12 * 0.9 = 10.8 without the limiter.
    for (uint64_t i = 0; i < 12; ++i) many.push_back({i + 1, clip, 1, 1, true});
    pile.setVoices(many);
    std::vector<float> out(512);
    for (int i = 0; i < 4; ++i) pile.mix(out.data(), 256, 2);
    for (float v : out) EXPECT_LE(std::fabs(v), 1.0f);
}

}  // namespace
}  // namespace tb::audio
