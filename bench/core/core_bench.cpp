// The cost of one frame of the engine core: many ticking components, many waiting sequences.
// Heap allocations per frame are counted with a replaced operator new and reported as a counter.
#include <benchmark/benchmark.h>

#include "platform/core/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/memory_store.h"

namespace tb {
namespace {

// A typical small per-frame component: integrates a speed and moves its object.
class Ticker : public Component {
public:
    void update() override {
        speed_ += 0.5f * float(time().deltaTime);
        transform().setLocalPosition(transform().localPosition() +
                                     Vec3{0, 0, speed_ * float(time().deltaTime)});
    }

private:
    float speed_ = 0;
};

// Ticks and does nothing: what is left is the engine's own cost per component.
class IdleTicker : public Component {
public:
    void update() override { benchmark::ClobberMemory(); }
};

class Waiter : public Component {
public:
    Sequence waitLong() { co_await WaitSeconds(1e6); }
    Sequence everyFrame() {
        for (;;) co_await NextFrame{};
    }
};

void reportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(test::heapAllocations.load() - before) / double(state.iterations()));
}

// range(0) = 1: each tick moves its object; 0: each tick is empty.
void BM_FrameOf1000TickingComponents(benchmark::State& state) {
    test::MemoryStore store;
    Engine engine(store);
    bool moving = state.range(0) != 0;
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = engine.createObject("truck");
        if (moving)
            o.addComponent<Ticker>();
        else
            o.addComponent<IdleTicker>();
    }
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
    long long before = test::heapAllocations.load();
    for (auto _ : state) engine.frame(1.0 / 60);
    reportAllocations(state, before);
    state.SetLabel(moving ? "moving" : "empty ticks");
}
BENCHMARK(BM_FrameOf1000TickingComponents)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 10,000 sequences over 1,000 owners; range(0) = 0: all wait long; 1: all wait one frame at a time.
void BM_FrameOf10000Sequences(benchmark::State& state) {
    test::MemoryStore store;
    Engine engine(store);
    bool resumeEveryFrame = state.range(0) != 0;
    for (int i = 0; i < 1000; ++i) {
        Waiter& w = engine.createObject("timer").addComponent<Waiter>();
        for (int k = 0; k < 10; ++k) w.startSequence(resumeEveryFrame ? w.everyFrame() : w.waitLong());
    }
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
    long long before = test::heapAllocations.load();
    for (auto _ : state) engine.frame(1.0 / 60);
    reportAllocations(state, before);
    state.SetLabel(resumeEveryFrame ? "resuming every frame" : "waiting");
}
BENCHMARK(BM_FrameOf10000Sequences)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb
