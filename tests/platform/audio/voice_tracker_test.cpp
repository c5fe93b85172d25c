/*
 * Turns the AudioSources of a loaded scene into the voice list a mixer would be given, without
 * playing it. VoiceTracker::gather reads the engine's current state at each call, so a test
 * changes a source, gathers again and compares. A voice keeps its id while the same play goes on
 * and gets a new one when the sound starts over.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "support/game_test.h"

namespace tb::audio {
namespace {

const char* kScene = R"({"objects": [
  { "name": "Engine", "components": [ { "type": "AudioSource", "clip": "engine", "loop": true, "playOnAwake": true, "pitch": 1.4 } ] },
  { "name": "Horn", "components": [ { "type": "AudioSource", "clip": "horn2" } ] },
  { "name": "Muted", "components": [ { "type": "AudioSource", "clip": "engine", "loop": true, "playOnAwake": true, "mute": true } ] }
]})";

// Kept for the whole test, since the tracker has to remember earlier calls for ids to stay the
// same and for a warning to come once.
struct Heard {
    VoiceTracker tracker;
    ClipCache clips;
    std::vector<VoiceRequest> now(tbtest::GameTest& t) { return tracker.gather(t.engine, clips); }
};

TEST(VoiceTracker, PlayingSourcesBecomeVoicesWithTheirPitchAndVolume) {
    tbtest::GameTest t;
    t.loadText("audio", kScene);
    t.frames(1);
    Heard h;
    auto v = h.now(t);
    ASSERT_EQ(v.size(), 1u);  // the muted one and the idle horn are silent
    EXPECT_EQ(v[0].clip->name, "engine");
    EXPECT_TRUE(v[0].loop);
    EXPECT_FLOAT_EQ(v[0].pitch, 1.4f);
    uint64_t engineVoice = v[0].id;

    // The revs change every frame: the same voice, bent.
    t.component<AudioSource>("/Engine")->pitch = 2.0f;
    v = h.now(t);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].id, engineVoice);
    EXPECT_FLOAT_EQ(v[0].pitch, 2.0f);

    auto* horn = t.component<AudioSource>("/Horn");
    horn->Play();
    // A one-shot gets a voice of its own beside the source's, so the horn adds two: 1 engine + 2 =
    // 3, with the one-shot last.
    horn->PlayOneShot(t.engine.clips().find("air_brake"), 0.5f);
    v = h.now(t);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2].clip->name, "air_brake");
    EXPECT_FLOAT_EQ(v[2].volume, 0.5f);
    uint64_t hornVoice = v[1].id;
    horn->Play();  // played again: starts over as a new voice
    v = h.now(t);
    EXPECT_NE(v[1].id, hornVoice);
}

TEST(VoiceTracker, StoppedPausedInactiveAndDestroyedSourcesFallSilent) {
    tbtest::GameTest t;
    t.loadText("audio", kScene);
    t.frames(1);
    Heard h;
    auto* engine = t.component<AudioSource>("/Engine");
    engine->Pause();
    EXPECT_TRUE(h.now(t).empty());
    engine->UnPause();
    EXPECT_EQ(h.now(t).size(), 1u);
    tb::GameObject* object = t.find("/Engine");
    object->setActive(false);
    EXPECT_TRUE(h.now(t).empty());
    object->setActive(true);
    EXPECT_EQ(h.now(t).size(), 1u);
    t.engine.destroy(*object);
    t.frames(1);
    EXPECT_TRUE(h.now(t).empty());
}

TEST(VoiceTracker, AClipNoRecipeKnowsStillPlaysAndIsReportedOnce) {
    tbtest::GameTest t;
    t.engine.clips().getOrCreate("mystery")->length = 0.4;
    t.loadText(
        "audio",
        R"({"objects": [ { "name": "S", "components": [ { "type": "AudioSource", "clip": "mystery", "loop": true, "playOnAwake": true } ] } ]})");
    t.frames(1);
    Heard h;
    // Each of the three gathers must list the voice, while the log line below is counted just
    // once.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(h.now(t).size(), 1u);
    EXPECT_EQ(t.engine.log().count("no recipe for the clip \"mystery\": it plays a blip"), 1);
}

}  // namespace
}  // namespace tb::audio
