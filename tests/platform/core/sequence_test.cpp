// Timed sequences through real frames: waits on game and real time under every time scale,
// one-frame and end-of-frame waits, every way a sequence ends early, and what a sequence may do
// to itself and to others while it runs.
#include <gtest/gtest.h>

#include <coroutine>

#include "platform/core/engine_fixture.h"

namespace tb::test {
namespace {

using Sequences = EngineFixture;

// One row of the timed-wait table. Frames are numbered from 1, and `resumesAt` is the frame count
// noted when the sequence goes on, not a number of frames waited.
struct WaitCase {
    const char* name;
    bool realtime;
    double seconds;
    double timeScale;
    int startFrame;  // 0: before the first frame; else from the update of that frame
    int frames;
    long long resumesAt;  // -1: never
};

class TimedWait : public EngineFixture, public ::testing::WithParamInterface<WaitCase> {};

// Starts one sequence with a single wait, runs a fixed number of frames and compares the frame in
// which it resumed. Game waits run on scaled time and real waits on unscaled time, so the same 4
// seconds end in different frames depending on `timeScale`.
TEST_P(TimedWait, ResumesAtTheFrameItsClockReachesTheEnd) {
    const WaitCase& c = GetParam();
    engine.setTimeScale(c.timeScale);
    Probe& p = probe(engine.createObject("o"), "p");
    // Shared by both ways of starting below. It captures the case by reference and is itself
    // captured by reference in the update handler, so the frames must run before this test body
    // returns.
    auto begin = [&c](Probe& self) {
        if (c.realtime)
            self.startSequence(self.noteAfter(WaitRealtime(c.seconds), "resumed"));
        else
            self.startSequence(self.noteAfter(WaitSeconds(c.seconds), "resumed"));
    };
    if (c.startFrame == 0)
        begin(p);
    else
        p.on(
            "update",
            [&](Probe& self) {
                // The handler has to be called in each frame up to `startFrame`, and the equality
                // lets it start the sequence in just one of them.
                if (self.time().frameCount == c.startFrame) begin(self);
            },
            true);
    frames(c.frames);

    // Comparing the whole list, not just its first entry, also catches a sequence that resumes a
    // second time.
    if (c.resumesAt < 0)
        EXPECT_TRUE(p.resumedAt.empty());
    else
        EXPECT_EQ(p.resumedAt, std::vector<long long>{c.resumesAt});
    // Real time advances by one `kFrame` per frame whatever the scale, so this holds even for the
    // rows with time frozen at 0.
    EXPECT_NEAR(engine.time().realtime, c.frames * kFrame, 1e-9);
}

// The rows follow from 60 frames per second: 4 s is 240 frames, at double speed 4 / 2 * 60 = 120,
// at half speed 4 / 0.5 * 60 = 480. A wait of 1 s begun in the update of frame 10 ends in frame 10
// + 60 = 70. With the scale at 0 game time stands still, so 600 frames are not enough.
INSTANTIATE_TEST_SUITE_P(Sequences, TimedWait,
                         ::testing::Values(WaitCase{"fourGameSeconds", false, 4, 1, 0, 300, 240},
                                           WaitCase{"gameTimeFrozen", false, 4, 0, 0, 600, -1},
                                           WaitCase{"realtimeWhileFrozen", true, 4, 0, 0, 300, 240},
                                           WaitCase{"gameTimeDoubleSpeed", false, 4, 2, 0, 300, 120},
                                           WaitCase{"gameTimeHalfSpeed", false, 4, 0.5, 0, 600, 480},
                                           WaitCase{"realtimeIgnoresSpeed", true, 4, 2, 0, 300, 240},
                                           WaitCase{"startedInAnUpdate", false, 1, 1, 10, 120, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

// `std::suspend_never` does not suspend, so the body runs to its end before `startSequence`
// returns. The handle that comes back already belongs to an ended sequence, and nothing stays live
// in the scheduler.
TEST_F(Sequences, WithoutAWaitCompletesInsideTheStartCall) {
    Probe& p = probe(engine.createObject("o"), "p");
    // Drops what creating the probe wrote to the journal, so that the next `take()` holds only
    // what follows.
    take();
    SequenceHandle h = p.startSequence(p.noteAfter(std::suspend_never{}, "done"));
    EXPECT_EQ(take(), Journal{"p:done"});
    EXPECT_FALSE(p.isSequenceRunning(h));
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
}

// Fixes two things: the sequence does not resume in the frame that started it, and in the
// following frame it resumes after the update and before the late update.
TEST_F(Sequences, NextFrameStartedInAnUpdateResumesInTheFollowingFrame) {
    Probe& p = probe(engine.createObject("o"), "p");
    p.on("update", [](Probe& self) { self.startSequence(self.noteAfter(NextFrame{}, "next")); });
    take();
    frames(1);
    EXPECT_EQ(take(), (Journal{"p:start", "p:update", "p:lateUpdate"}));
    frames(1);
    EXPECT_EQ(take(), (Journal{"p:update", "p:next", "p:lateUpdate"}));
    EXPECT_EQ(p.resumedAt, std::vector<long long>{2});
}

TEST_F(Sequences, EndOfFrameResumesAfterTheLateTicksOncePerFrame) {
    Probe& p = probe(engine.createObject("o"), "p");
    // Started before the first frame, so its first resumption is at the end of frame 1, and it
    // then waits again for the end of frame 2.
    p.startSequence(p.noteEvery(EndOfFrame{}, "endOfFrame"));
    // Started in the late tick of frame 2: still the end of that same frame.
    p.on(
        "lateUpdate",
        [](Probe& self) {
            if (self.time().frameCount == 2) self.startSequence(self.noteAfter(EndOfFrame{}, "late"));
        },
        true);
    take();
    frames(2);
    // The last two entries both belong to the end of frame 2: the sequence that was already
    // waiting goes first, the one started in the late update after it.
    EXPECT_EQ(take(), (Journal{"p:start", "p:update", "p:lateUpdate", "p:endOfFrame", "p:update",
                               "p:lateUpdate", "p:endOfFrame", "p:late"}));
}

// A component whose sequences start more sequences from the end-of-frame phase.
class Spawner : public Probe {
public:
    using Probe::Probe;
    // Once resumed, each parent adds one child and then suspends again in a game-time wait, so the
    // end-of-frame phase adds to the scheduler while it is still working through the other
    // parents.
    Sequence spawnAtEndOfFrame() {
        co_await EndOfFrame{};
        startSequence(noteAfter(WaitSeconds(1), "child"));
        co_await WaitSeconds(2);  // holds its slot, so that the children need new ones
    }
};

TEST_F(Sequences, EndOfFrameSequencesMayStartManyMore) {
    // Enough sequences that the scheduler's lists grow while the end-of-frame list is walked.
    constexpr int kParents = 400;
    Spawner& s = engine.createObject("o").addComponent<Spawner>("s", journal);
    for (int i = 0; i < kParents; ++i) s.startSequence(s.spawnAtEndOfFrame());
    frames(1);
    // After frame 1 each parent waits on its 2 seconds and each child on its 1 second: 400 + 400 =
    // 800 live sequences.
    EXPECT_EQ(engine.sequences().liveCount(), size_t(2 * kParents));
    frames(60);
    // Frame 61 is 1 s after the spawning, so the 400 children have resumed. Only `noteAfter`
    // records a resumption here, so the parents do not add to this count.
    EXPECT_EQ(s.resumedAt.size(), size_t(kParents));
    frames(60);
    // Frame 121 is 2 s after the spawning, when the parents end too.
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
}

// Every way a waiting sequence ends early. Afterwards it never resumes, and its frame is freed.
struct Waiting {
    SequenceHandle game, real;
};

// `stop` receives all that any row needs: the engine for destroying and reloading, the owning
// probe, and both handles.
struct StopCase {
    const char* name;
    std::function<void(Engine&, Probe&, Waiting)> stop;
};

class StoppedMidWait : public EngineFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppedMidWait, NeverResumesAndIsFreed) {
    // The holder sits under a parent so that the rows can also destroy or deactivate an ancestor.
    // Building it through a registered scene gives the reload row something to build again.
    scenes["level"] = [&](Scene& s) { probe(s.createObject("holder", &s.createObject("parent")), "p"); };
    ASSERT_TRUE(engine.loadSceneNow("level"));
    Probe& p = *engine.find("parent/holder")->getComponent<Probe>();
    // Counts coroutine frames: each sequence holds a copy of the pointer in its frame, so the
    // count is 1 for the test plus 1 per living frame.
    auto token = std::make_shared<int>();
    SequenceHandle game = p.startSequence(p.noteAfter(WaitSeconds(1), "resumed", token));
    SequenceHandle real = p.startSequence(p.noteAfter(WaitRealtime(1), "resumed", token));
    ASSERT_EQ(token.use_count(), 3);
    // 30 frames are 0.5 s, halfway through both waits. The 120 frames after the stop go well past
    // frame 60, where they would have resumed.
    frames(30);
    // Several rows destroy the probe, so `p` must not be used after this call. The checks below
    // rely on the token, the engine and the journal instead.
    GetParam().stop(engine, p, {game, real});
    frames(120);

    // Back to 1 means that both coroutine frames were really destroyed, not merely left suspended
    // for good.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
    Journal j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "p:resumed"), 0);
    EXPECT_EQ(errorLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, StoppedMidWait,
    ::testing::Values(StopCase{"byHandle",
                               [](Engine&, Probe& p, Waiting w) {
                                   p.stopSequence(w.game);
                                   p.stopSequence(w.real);
                                   p.stopSequence(w.game);  // twice is harmless
                               }},
                      StopCase{"stopAll", [](Engine&, Probe& p, Waiting) { p.stopAllSequences(); }},
                      StopCase{"ownerDestroyed", [](Engine& e, Probe& p, Waiting) { e.destroy(p); }},
                      StopCase{"objectDestroyed",
                               [](Engine& e, Probe& p, Waiting) { e.destroy(p.gameObject()); }},
                      StopCase{"parentDestroyed",
                               [](Engine& e, Probe& p, Waiting) { e.destroy(*p.gameObject().parent()); }},
                      StopCase{"objectDeactivated",
                               [](Engine&, Probe& p, Waiting) {
                                   // Deactivation ends the sequences at once instead of pausing
                                   // them.
                                   p.gameObject().setActive(false);
                                   p.gameObject().setActive(true);  // coming back does not revive them
                               }},
                      StopCase{"parentDeactivated",
                               [](Engine&, Probe& p, Waiting) { p.gameObject().parent()->setActive(false); }},
                      StopCase{"sceneReloaded", [](Engine& e, Probe&, Waiting) { e.reloadActiveScene(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A handle must tell its own sequence from a later one in the same slot. If `stopSequence(old)`
// went by the slot alone, it would end the second sequence and only one resumption would be
// recorded.
TEST_F(Sequences, HandleOfAnEndedSequenceDoesNotStopTheOneReusingItsSlot) {
    Probe& p = probe(engine.createObject("o"), "p");
    SequenceHandle old = p.startSequence(p.noteAfter(NextFrame{}, "first"));
    frames(1);
    SequenceHandle now = p.startSequence(p.noteAfter(WaitSeconds(0.5), "second"));
    p.stopSequence(old);
    EXPECT_FALSE(p.isSequenceRunning(old));
    EXPECT_TRUE(p.isSequenceRunning(now));
    // 40 frames cover the 30 that a 0.5 s wait takes.
    frames(40);
    EXPECT_EQ(p.resumedAt.size(), 2u);
}

// Sequences that stop themselves or their siblings while they run.
class Stopper : public Probe {
public:
    using Probe::Probe;
    // Set by the test from what `startSequence` returns, so it is not valid yet while the sequence
    // runs up to its first wait.
    SequenceHandle self;
    Sequence stopSelf() {
        // This wait lets `startSequence` return and the test store the handle before the next line
        // uses it.
        co_await NextFrame{};
        stopSequence(self);
        note("stopping");  // runs on to its next wait, then is gone
        co_await WaitSeconds(0.1);
        note("never");
    }
    // The inner sequence runs inside the `startSequence` call, while this one is still in the
    // middle of its own body. It stops this one too, but control still returns here, and the stop
    // takes effect at the wait below.
    Sequence startsOneThatStopsAll() {
        note("outer");
        startSequence(stopAll());
        note("outer goes on");
        co_await WaitSeconds(0.1);
        note("never");
    }
    Sequence stopAll() {
        // Covers the caller as well: this sequence goes on to its next wait and does not come back
        // from it.
        stopAllSequences();
        note("stopped all");
        co_await NextFrame{};
        note("never");
    }
};

TEST_F(Sequences, SequenceThatStopsItselfEndsAtItsNextWait) {
    Stopper& s = engine.createObject("o").addComponent<Stopper>("s", journal);
    s.self = s.startSequence(s.stopSelf());
    take();
    // The stopped wait is 0.1 s, or 6 frames, so 20 frames leave ample time for a wrong resumption
    // to show up.
    frames(20);
    Journal j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "s:stopping"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "s:never"), 0);
    EXPECT_FALSE(s.isSequenceRunning(s.self));
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
}

TEST_F(Sequences, SequenceStartedByAnotherMayStopItsStarter) {
    Stopper& s = engine.createObject("o").addComponent<Stopper>("s", journal);
    // A third sequence, suspended when the stop comes. Unlike the two that are running, it has no
    // code left to finish and is no longer running as soon as the start call returns.
    SequenceHandle waiting = s.startSequence(s.noteAfter(WaitSeconds(0.1), "never"));
    take();
    s.startSequence(s.startsOneThatStopsAll());
    // The order shows the nesting: the inner sequence runs up to its first wait before the outer
    // one continues.
    EXPECT_EQ(take(), (Journal{"s:outer", "s:stopped all", "s:outer goes on"}));
    EXPECT_FALSE(s.isSequenceRunning(waiting));
    frames(20);
    Journal j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "s:never"), 0);
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
}

TEST_F(Sequences, StartingOnAnInactiveObjectLogsAndFreesTheFrame) {
    GameObject& o = engine.createObject("o");
    Probe& p = probe(o, "p");
    o.setActive(false);
    auto token = std::make_shared<int>();
    // `noteAfter` has already created the coroutine frame, with its copy of the token, when
    // `startSequence` refuses it. The refusal must therefore destroy the frame, which brings the
    // count back to 1, and return an empty handle.
    SequenceHandle h = p.startSequence(p.noteAfter(NextFrame{}, "never", token));
    EXPECT_FALSE(h);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_TRUE(engine.log().contains("Probe on /o: sequence not started, the object is inactive"));
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
}

// The parameter is passed to `failing`: true throws after a wait, false before the first one.
class ThrowingSequence : public EngineFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ThrowingSequence, IsLoggedOnceAndEnds) {
    Probe& p = probe(engine.createObject("o"), "p");
    // With false the exception is raised during this very call. It must end up in the log and not
    // leave `startSequence`, or the test would fail here.
    p.startSequence(p.failing(GetParam()));
    frames(10);
    EXPECT_EQ(engine.log().count("Probe on /o (sequence): boom"), 1);
    EXPECT_EQ(errorLines(), 1);
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
    Journal j = take();
    // An error in a sequence does not disable its component: the probe is still updated in all 10
    // frames.
    EXPECT_EQ(std::count(j.begin(), j.end(), "p:update"), 10);
}

INSTANTIATE_TEST_SUITE_P(Sequences, ThrowingSequence, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "afterAWait" : "beforeTheFirstWait"; });

}  // namespace
}  // namespace tb::test
