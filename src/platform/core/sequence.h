#pragma once
// Timed sequences: C++20 coroutines owned by a component. A sequence runs at once up to its
// first co_await; the engine resumes it after the wait, in the frame's resumption phase (after
// the per-frame ticks), or at the end of the frame for EndOfFrame. Game-time waits honour the
// time scale; real-time waits do not.
//
// Write them as member functions of the component that owns them ("Sequence finish();"), so the
// only thing the frame holds is `this`, which cannot outlive the owner: the engine destroys every
// sequence of a component with it, and of an object when it is deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace tb {

class Component;
class SequenceScheduler;

class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        SequenceScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_;
};

// Names one started sequence; stays valid (and harmless) after the sequence ended.
struct SequenceHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != UINT32_MAX; }
};

class SequenceScheduler {
public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle start(Sequence sequence, Component* owner);
    void stop(SequenceHandle handle);
    void stopAll(const Component* owner);
    void stopEverything();
    bool isRunning(SequenceHandle handle) const;
    size_t liveCount() const { return slots_.size() - free_.size(); }

    // Marks the start of a frame: sequences that asked for the next frame before this point are
    // due in this frame's resumption phase; those asking from now on wait for the frame after.
    void beginFrame(double gameTime, double realTime);
    // Resumes sequences whose game-time or real-time wait is over, and those waiting one frame.
    void resumeDue(double gameTime, double realTime);
    void resumeEndOfFrame();

    // Receives a sequence's exception (the owner may be null).
    std::function<void(Component*, std::exception_ptr)> onError;

    // Used by the awaitables.
    void waitGame(uint32_t slot, double seconds);
    void waitReal(uint32_t slot, double seconds);
    void waitNextFrame(uint32_t slot);
    void waitEndOfFrame(uint32_t slot);
    void setClock(double gameTime, double realTime) {
        gameNow_ = gameTime;
        realNow_ = realTime;
    }

private:
    struct Slot {
        Sequence::Handle h;
        Component* owner = nullptr;
        uint32_t generation = 1;
        bool stopRequested = false;
        bool running = false;  // on the stack, possibly below another sequence it started
    };
    struct Timed {
        double until;
        uint64_t order;
        uint32_t slot, generation;
    };
    struct Pending {
        uint32_t slot, generation;
    };
    static bool later(const Timed& a, const Timed& b) {
        return a.until != b.until ? a.until > b.until : a.order > b.order;
    }
    void run(uint32_t slot);
    void finish(uint32_t slot);
    bool current(uint32_t slot, uint32_t generation) const {
        return slot < slots_.size() && slots_[slot].h && slots_[slot].generation == generation;
    }
    void popDue(std::vector<Timed>& heap, double now);
    void runPending(std::vector<Pending>& list, std::vector<Pending>& scratch);
    void resumeEach(std::vector<Pending>& list);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<Timed> gameHeap_, realHeap_;
    std::vector<Pending> nextFrame_, thisFrame_, endOfFrame_, scratch_, due_;
    uint64_t order_ = 0;
    double gameNow_ = 0, realNow_ = 0;
};

namespace detail {
struct SequenceAwaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (frozen while the time scale is 0).
struct WaitSeconds : detail::SequenceAwaitBase {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    void await_suspend(Sequence::Handle h) const { h.promise().scheduler->waitGame(h.promise().slot, seconds); }
};

// Waits this many seconds of real time, which runs on while the game is paused.
struct WaitRealtime : detail::SequenceAwaitBase {
    double seconds;
    explicit WaitRealtime(double s) : seconds(s) {}
    void await_suspend(Sequence::Handle h) const { h.promise().scheduler->waitReal(h.promise().slot, seconds); }
};

// Waits until the resumption phase of the next frame.
struct NextFrame : detail::SequenceAwaitBase {
    void await_suspend(Sequence::Handle h) const { h.promise().scheduler->waitNextFrame(h.promise().slot); }
};

// Waits until the end of this frame, after rendering.
struct EndOfFrame : detail::SequenceAwaitBase {
    void await_suspend(Sequence::Handle h) const { h.promise().scheduler->waitEndOfFrame(h.promise().slot); }
};

}  // namespace tb
