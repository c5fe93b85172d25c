// Waiting sequences must cost no heap allocation per frame: a level keeps thousands of them
// (timers, blinkers, delayed prompts) and a frame that allocates for each would stutter.
#include <gtest/gtest.h>

#include "platform/core/alloc_counter.h"
#include "platform/core/engine_fixture.h"

namespace tb::test {
namespace {

// The first three wait far beyond the test and show the cost of merely waiting; the last three
// wake again and again and show the cost of resuming and waiting anew.
enum class WaitKind { GameTime, GameTimeFrozen, Realtime, RepeatingShortWaits, EveryFrame, EveryEndOfFrame };

struct AllocCase {
    const char* name;
    WaitKind kind;
};

// The component that owns the sequences; wakes counts the resumptions of all those it runs.
class Waiter : public Component {
public:
    int wakes = 0;
    // A million seconds outlasts the run, so the sequence stays in its wait list and the last line
    // is not reached.
    Sequence waitLong(bool realtime) {
        if (realtime)
            co_await WaitRealtime(1e6);
        else
            co_await WaitSeconds(1e6);
        ++wakes;
    }
    // Takes the wait by value so that it lives in the coroutine's own frame; a reference would
    // dangle, since the caller passes a temporary.
    template <class Wait>
    Sequence repeat(Wait wait) {
        for (;;) {
            co_await wait;
            ++wakes;
        }
    }
};

class SequenceAllocations : public EngineFixture, public ::testing::WithParamInterface<AllocCase> {};

TEST_P(SequenceAllocations, NoneInAFrameOfTenThousandWaitingSequences) {
    constexpr int kOwners = 100, kPerOwner = 100, kFrames = 100;
    std::vector<Waiter*> owners;
    for (int i = 0; i < kOwners; ++i) owners.push_back(&engine.createObject("o").addComponent<Waiter>());
    const WaitKind kind = GetParam().kind;
    // Set before the sequences start, so the game clock stands still for the whole wait.
    if (kind == WaitKind::GameTimeFrozen) engine.setTimeScale(0);
    long long beforeStart = heapAllocations.load();
    for (Waiter* w : owners)
        for (int i = 0; i < kPerOwner; ++i) switch (kind) {
                case WaitKind::GameTime:
                case WaitKind::GameTimeFrozen:
                    w->startSequence(w->waitLong(false));
                    break;
                case WaitKind::Realtime:
                    w->startSequence(w->waitLong(true));
                    break;
                // Spread over 0.1 .. 0.5 s so that some wake in most frames.
                case WaitKind::RepeatingShortWaits:
                    // i % 11 gives 0 to 10, so the waits run from 0.1 s in steps of 0.04 to 0.5 s.
                    w->startSequence(w->repeat(WaitSeconds(0.1 + 0.04 * (i % 11))));
                    break;
                case WaitKind::EveryFrame:
                    w->startSequence(w->repeat(NextFrame{}));
                    break;
                case WaitKind::EveryEndOfFrame:
                    w->startSequence(w->repeat(EndOfFrame{}));
                    break;
            }
    // Makes sure all 10,000 are waiting; otherwise zero allocations could simply mean that nothing
    // ran.
    ASSERT_EQ(engine.sequences().liveCount(), size_t(kOwners * kPerOwner));
    // Every coroutine frame is a heap block: the counter sees the engine's allocations.
    ASSERT_GE(heapAllocations.load() - beforeStart, kOwners * kPerOwner);
    frames(3);  // the wait lists settle at their working size

    // Taken after the settling frames, so growth of the lists is not counted.
    long long before = heapAllocations.load();
    frames(kFrames);
    long long allocations = heapAllocations.load() - before;

    EXPECT_EQ(allocations, 0);
    // None ended during the run, so the zero was measured with the full load.
    EXPECT_EQ(engine.sequences().liveCount(), size_t(kOwners * kPerOwner));
    long long wakes = 0;
    for (Waiter* w : owners) wakes += w->wakes;
    if (kind == WaitKind::RepeatingShortWaits) {
        // 103 frames are about 1.7 s, in which even the 0.5 s waits wake three times; the bound is
        // low on purpose and only proves that waking took place.
        EXPECT_GT(wakes, 10000);
    } else if (kind == WaitKind::EveryFrame || kind == WaitKind::EveryEndOfFrame) {
        // Exactly one wake for each sequence in each frame, the three settling frames included:
        // 103 * 10,000 = 1,030,000.
        EXPECT_EQ(wakes, (kFrames + 3) * kOwners * kPerOwner);
    }
}

INSTANTIATE_TEST_SUITE_P(Core, SequenceAllocations,
                         ::testing::Values(AllocCase{"gameTime", WaitKind::GameTime},
                                           AllocCase{"gameTimeFrozen", WaitKind::GameTimeFrozen},
                                           AllocCase{"realtime", WaitKind::Realtime},
                                           AllocCase{"repeatingShortWaits", WaitKind::RepeatingShortWaits},
                                           AllocCase{"everyFrame", WaitKind::EveryFrame},
                                           AllocCase{"everyEndOfFrame", WaitKind::EveryEndOfFrame}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tb::test
